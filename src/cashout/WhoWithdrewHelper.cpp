#include "cashout/WhoWithdrewHelper.h"

#include "cashout/ServerTimeHelper.h"
#include "engine/Random.h"
#include "engine/text/NumberFormat.h"

#include <array>
#include <chrono>
#include <fmt/format.h>

namespace Quorvin {
namespace {

constexpr int64_t kWithdrawSecondsPerDay = 86'400;

} // namespace

const std::vector<std::string>& WhoWithdrewHelper::listEmail() {
    // Made-up people: the ticker shows no real withdrawal.
    static const std::vector<std::string> list = {
        "rosa.castillo@live.com",
        "cyrus.castillo@live.com",
        "lenaf25@hotmail.com",
        "castillo.a4@aol.com",
        "whitmore.u3@yahoo.com",
        "dmitriv29@proton.me",
        "ivoh37@mail.com",
        "xenia.haddad@aol.com",
        "kaiz35@icloud.com",
        "do384@zoho.com",
        "novak.s1@live.com",
        "tara.vargas@gmail.com",
        "hanaw68@outlook.com",
        "olga_okafor@gmail.com",
        "wexler.g3@zoho.com",
        "delia.zeller@aol.com",
        "quispe.w5@outlook.com",
        "svenl91@icloud.com",
        "hana_castillo@yahoo.com",
        "lena_ueda@outlook.com",
        "amelia.novak@gmail.com",
        "sato.v8@gmx.com",
        "emil.novak@mail.com",
        "rosau13@yandex.com",
        "olga_wexler@live.com",
        "delia.wexler@live.com",
        "maya.whitmore@hotmail.com",
        "dv425@outlook.com",
        "pablo_hartley@icloud.com",
        "tanaka.w5@yahoo.com",
        "emil.tanaka@zoho.com",
        "nora.whitmore@hotmail.com",
        "tara_larsen@outlook.com",
        "cyrus_romano@gmail.com",
        "lena.tanaka@mail.com",
        "okafor.q1@icloud.com",
        "milo_ferreira@live.com",
        "jo367@outlook.com",
        "elena.delgado@outlook.com",
        "quinn_lindqvist@icloud.com",
        "sato.w3@live.com",
        "mayan23@outlook.com",
        "oneill.w2@gmx.com",
        "biancau72@zoho.com",
        "wexler.m6@yahoo.com",
        "umar_hartley@yandex.com",
        "jade.lindqvist@icloud.com",
        "lk160@icloud.com",
        "rm212@live.com",
        "do556@aol.com",
        "az794@mail.com",
        "gavino78@mail.com",
        "kowalski.c4@gmx.com",
        "bn206@yandex.com",
        "delial65@icloud.com",
        "quinnf29@gmx.com",
        "quinn_tomasz@yahoo.com",
        "umar.delgado@yahoo.com",
        "lenas46@gmail.com",
        "hugo.mensah@outlook.com",
        "oneill.c7@live.com",
        "wade.whitmore@live.com",
        "sven.delgado@proton.me",
        "hana.hartley@live.com",
        "ivo.sato@yandex.com",
        "ivo.abara@yahoo.com",
        "cyrus_hartley@aol.com",
        "nils_yilmaz@gmx.com",
        "tara_abara@yahoo.com",
        "haddad.z8@gmx.com",
        "jw635@aol.com",
        "nilsq71@proton.me",
        "emil_petrov@outlook.com",
        "ibarra.f2@yandex.com",
        "al185@zoho.com",
        "olga_castillo@proton.me",
        "ibarra.k5@gmx.com",
        "av719@zoho.com",
        "gavin.whitmore@gmail.com",
        "tara_okafor@gmail.com",
        "quinn_kowalski@yahoo.com",
        "bruno.quispe@yahoo.com",
        "wade_moreau@gmail.com",
        "lm594@zoho.com",
        "umarb46@yandex.com",
        "wade.oneill@outlook.com",
        "faridn91@outlook.com",
        "milo.yilmaz@gmail.com",
        "aiden_novak@outlook.com",
        "haddad.i4@icloud.com",
        "bianca.oneill@gmail.com",
        "vera_novak@zoho.com",
        "ho992@gmail.com",
        "moreau.q4@gmail.com",
        "umar_larsen@proton.me",
        "ad933@aol.com",
        "petrov.b3@yandex.com",
        "vh843@aol.com",
        "wade_ueda@aol.com",
        "kira.romano@gmail.com",
        "nilss43@hotmail.com",
        "sato.j7@gmx.com",
        "kai_mensah@mail.com",
        "js226@mail.com",
        "kowalski.i3@gmx.com",
        "so888@outlook.com",
        "dmitri_romano@icloud.com",
        "kira.romano@gmx.com",
        "petrov.i1@proton.me",
        "as382@aol.com",
        "bianca_okafor@aol.com",
        "oneill.n2@gmx.com",
        "ueda.i7@icloud.com",
        "ca464@yandex.com",
        "noray83@icloud.com",
        "aiden.castillo@gmail.com",
        "hanaw51@hotmail.com",
        "maya_romano@zoho.com",
        "rosa.lindqvist@proton.me",
        "okafor.d8@zoho.com",
        "greta_brennan@proton.me",
        "moreau.e5@aol.com",
        "veram80@outlook.com",
        "aidend49@aol.com",
        "lena_moreau@gmx.com",
        "sato.t3@outlook.com",
        "quinn.abara@yahoo.com",
        "mn743@gmail.com",
        "bruno.wexler@zoho.com",
        "dm663@hotmail.com",
        "hartley.e1@yandex.com",
        "ts668@zoho.com",
        "tanaka.f1@live.com",
        "dm108@live.com",
        "vargas.i2@outlook.com",
        "kira.ueda@yahoo.com",
        "cr706@zoho.com",
        "lena_novak@gmx.com",
        "bt277@yahoo.com",
        "jade.tomasz@gmx.com",
        "tomasz.l8@live.com",
        "umars88@mail.com",
        "kaio72@outlook.com",
        "stroud.s7@proton.me",
        "jonas_brennan@mail.com",
        "qr526@outlook.com",
        "maya.romano@hotmail.com",
        "whitmore.k2@proton.me",
        "stroud.d8@hotmail.com",
        "delia.larsen@yandex.com",
    };
    return list;
}

std::string WhoWithdrewHelper::getRandomWithdrawTime(engine::Random& random) {
    const int64_t base = ServerTimeHelper::hasServerTime() ? ServerTimeHelper::nowTimestamp() : FALLBACK_BASE;
    const float days = random.Range(1.0f, 10.0f);
    return formatWithdrawTime(base -
                              static_cast<int64_t>(static_cast<double>(days) * kWithdrawSecondsPerDay));
}

std::string WhoWithdrewHelper::formatWithdrawTime(int64_t seconds) {
    using namespace std::chrono;
    static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const sys_seconds moment{std::chrono::seconds(seconds)};
    const sys_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss<std::chrono::seconds> time{moment - day};
    const int hour = static_cast<int>(time.hours().count());
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return fmt::format("{}:{:02} {} {} {:02}, {}", hour12, time.minutes().count(), hour < 12 ? "AM" : "PM",
                       kMonths[static_cast<unsigned>(date.month()) - 1], static_cast<unsigned>(date.day()),
                       static_cast<int>(date.year()));
}

std::string WhoWithdrewHelper::entryText(std::string_view email, int amount, std::string_view time,
                                         bool cashOutEnabled) {
    const std::string shown = engine::FormatNumber(amount, "#,##0");
    if (cashOutEnabled)
        return fmt::format(
            "<size=38><color=#FF5858>{}</color></size> withdrew <size=38><color=#93FF42>${}</color></size> "
            "at <size=38><color=#FFEA72>{}</color></size>",
            email, shown, time);
    return fmt::format(
        "<size=38><color=#FF5858>{}</color></size> redeemed <size=38><color=#93FF42>{} coins</color></size> "
        "at <size=38><color=#FFEA72>{}</color></size>",
        email, shown, time);
}

int WhoWithdrewHelper::missionAmountRedeem(bool cashOutEnabled) {
    return cashOutEnabled ? 1'000 : 1'000'000;
}

} // namespace Quorvin
