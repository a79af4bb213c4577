#include "cashout/CashLedger.h"

#include "cashout/CashOutClock.h"
#include "engine/Log.h"
#include "engine/prefs/PrefStore.h"
#include "platform/DevKillPoint.h"
#include "rdm/RdmApi.h"
#include "rdm/RdmSdk.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace Quorvin {
namespace {

constexpr const char* kLedgerCurrencies[] = {"PayPal", "Amazon"};

std::string LedgerEntryKey(int64_t seq) {
    return CashLedger::KEY_ENTRY + std::to_string(seq);
}

// Tabs and line breaks separate the stored fields; an event name never brings one in.
std::string LedgerFieldText(std::string_view text) {
    std::string out(text);
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return out;
}

bool LedgerReadInt(std::string_view text, int64_t& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

// No reward or order comes near this ($10 billion); a stored amount past it is damage, and refusing
// it keeps every sum and negation of amounts far from overflowing.
constexpr int64_t kLedgerMaxCents = 1'000'000'000'000;

// The sequence numbers of the entries stored after `after` and before `next`, in order. Read from the
// store's keys rather than counted up to `next`: a damaged `next` must not make the start-up check
// walk billions of numbers. A gap is logged once.
std::vector<int64_t> LedgerStoredSeqs(const engine::PrefStore& secure, int64_t after, int64_t next) {
    const std::string_view prefix = CashLedger::KEY_ENTRY;
    std::vector<int64_t> seqs;
    for (const std::string& key : secure.Keys()) {
        if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string_view digits = std::string_view(key).substr(prefix.size());
        int64_t seq = 0;
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            !LedgerReadInt(digits, seq))
            continue;
        if (seq > after && seq < next) seqs.push_back(seq);
    }
    std::sort(seqs.begin(), seqs.end());
    // Each gap runs from one past the entry before it to one before the entry after it.
    int64_t last = std::max<int64_t>(after, 0);
    for (size_t i = 0; i <= seqs.size() && last < next; ++i) {
        const int64_t found = i < seqs.size() ? seqs[i] : next;
        if (found - last == 2)
            engine::Log::Error("cash journal: entry {} is missing", last + 1);
        else if (found - last > 2)
            engine::Log::Error("cash journal: entries {} to {} are missing", last + 1, found - 1);
        last = found;
    }
    return seqs;
}

int64_t LedgerBalanceCents(const RdmNS::RdmAchievementManager& balances, std::string_view currency) {
    return std::llround(balances.GetCash(currency) * 100);
}

// Appends one entry and flushes the secure store: it is on disk before anything it describes.
int64_t LedgerAppend(engine::PrefStore& secure, std::string_view currency, int64_t cents, bool randomPart,
                     std::string_view event) {
    int64_t seq = std::max<int64_t>(1, secure.GetLong(CashLedger::KEY_NEXT, 1));
    if (seq == std::numeric_limits<int64_t>::max()) {
        // A damaged number with no successor: the journal goes on after its last stored entry.
        const std::vector<int64_t> stored = LedgerStoredSeqs(secure, 0, seq);
        seq = stored.empty() ? 1 : stored.back() + 1;
    }
    CashLedger::Entry entry{seq,
                            CashOutClock::formatUtc(CashOutClock::now()),
                            std::string(currency),
                            cents,
                            randomPart,
                            std::string(event)};
    secure.SetString(LedgerEntryKey(seq), CashLedger::format(entry));
    secure.SetLong(CashLedger::KEY_NEXT, seq + 1);
    if (!secure.Flush()) engine::Log::Error("cash journal: entry {} could not be written to disk", seq);
    return seq;
}

std::string LedgerDollars(int64_t cents) {
    return fmt::format("{}{}.{:02}", cents < 0 ? "-" : "", std::abs(cents) / 100, std::abs(cents) % 100);
}

// The currencies to check: both cash currencies, and any other the journal names.
std::vector<std::string> LedgerCurrencies(const std::vector<CashLedger::Entry>& entries) {
    std::vector<std::string> out(std::begin(kLedgerCurrencies), std::end(kLedgerCurrencies));
    for (const CashLedger::Entry& e : entries)
        if (std::find(out.begin(), out.end(), e.currency) == out.end()) out.push_back(e.currency);
    return out;
}

// Balances from before the journal existed (or whose journal was lost) enter it once, as they are.
void LedgerOpen(RdmNS::RdmAchievementManager& balances, engine::PrefStore& secure, engine::PrefStore& plain) {
    int64_t last = 0;
    for (const char* currency : kLedgerCurrencies) {
        const int64_t cents = LedgerBalanceCents(balances, currency);
        if (cents == 0) continue;
        engine::Log::Warning("cash journal: the {} balance {} had no entries; it opens the journal", currency,
                             LedgerDollars(cents));
        last = LedgerAppend(secure, currency, cents, false, CashLedger::OPENING);
    }
    if (last == 0) return;
    plain.SetLong(CashLedger::KEY_APPLIED, last);
    plain.Flush();
}

// The entries after the last one the balances carry were journaled but never reached the balance.
void LedgerFinishCutShort(RdmNS::RdmAchievementManager& balances, engine::PrefStore& secure,
                          engine::PrefStore& plain, CashLedger::Check& check) {
    const int64_t applied = plain.GetLong(CashLedger::KEY_APPLIED, 0);
    const int64_t next = secure.GetLong(CashLedger::KEY_NEXT, 1);
    for (const int64_t seq : LedgerStoredSeqs(secure, applied, next)) {
        const std::optional<CashLedger::Entry> entry =
            CashLedger::parse(secure.GetString(LedgerEntryKey(seq)));
        if (!entry) {
            engine::Log::Error("cash journal: entry {} cannot be read", seq);
            continue;
        }
        if (entry->cents > 0) {
            // A paid reward the player was shown: the balance gets it now.
            engine::Log::Warning("cash journal: entry {} ({} {}) was cut short; the credit is stored now",
                                 seq, entry->currency, LedgerDollars(entry->cents));
            balances.AddCashWithType(entry->randomPart ? RdmNS::CoinRuleType::Rand
                                                       : RdmNS::CoinRuleType::Fixed,
                                     entry->currency, double(entry->cents) / 100, entry->event);
            plain.SetLong(CashLedger::KEY_APPLIED, seq);
            ++check.finished;
        } else if (entry->cents < 0) {
            // An accepted order's debit: the order is still unsettled in the SDK, which takes it off
            // (journaled anew) when the server confirms it again.
            engine::Log::Warning("cash journal: entry {} ({} {}) was cut short; it is cancelled", seq,
                                 entry->currency, LedgerDollars(entry->cents));
            plain.SetLong(CashLedger::KEY_APPLIED, LedgerAppend(secure, entry->currency, -entry->cents, false,
                                                                CashLedger::CANCELLED + std::to_string(seq)));
            ++check.cancelled;
        } else {
            plain.SetLong(CashLedger::KEY_APPLIED, seq);
        }
        plain.Flush();
    }
}

} // namespace

bool CashLedger::Check::agrees() const {
    return std::all_of(balances.begin(), balances.end(), [](const Balance& b) { return b.agrees(); });
}

CashLedger::Check CashLedger::attach(RdmNS::RdmAchievementManager& balances, engine::PrefStore& secure,
                                     engine::PrefStore& plain) {
    balances.beforeCashChange = nullptr;
    Check check;
    if (secure.GetLong(KEY_NEXT, 1) <= 1) {
        if (plain.GetLong(KEY_APPLIED, 0) > 0)
            engine::Log::Error("cash journal: the journal is gone although the balances carried entries");
        LedgerOpen(balances, secure, plain);
    }
    LedgerFinishCutShort(balances, secure, plain, check);

    const std::vector<Entry> all = entries(secure);
    for (const std::string& currency : LedgerCurrencies(all)) {
        Balance b{currency, LedgerBalanceCents(balances, currency), 0};
        for (const Entry& e : all)
            if (e.currency == currency) b.journalCents += e.cents;
        if (!b.agrees())
            engine::Log::Error("cash journal: the {} balance {} does not agree with the journal (off by {})",
                               currency, LedgerDollars(b.balanceCents),
                               LedgerDollars(b.balanceCents - b.journalCents));
        check.balances.push_back(std::move(b));
    }

    balances.beforeCashChange = [&secure, &plain](const RdmNS::RdmAchievementManager::CashChange& change) {
        const int64_t seq =
            LedgerAppend(secure, change.currency, change.cents, change.randomPart, change.reason);
        DevKillPoint::Reach(change.cents < 0 ? DevKillPoint::kDebitJournaled : DevKillPoint::kCashJournaled);
        // Pending in the plain store until the SDK's own flush commits it with the balance.
        plain.SetLong(KEY_APPLIED, seq);
    };
    return check;
}

int64_t CashLedger::centsDown(double dollars) {
    if (!std::isfinite(dollars) || std::abs(dollars) > 1e15) return 0;
    return static_cast<int64_t>(std::floor(dollars * 100 + 1e-6));
}

int64_t CashLedger::centsUp(double dollars) {
    if (!std::isfinite(dollars) || std::abs(dollars) > 1e15) return 0;
    return static_cast<int64_t>(std::ceil(dollars * 100 - 1e-6));
}

bool CashLedger::credit(const RdmNS::CanShowResult& result, std::string_view eventName) {
    RdmNS::RdmSdk* sdk = RdmNS::RdmSdk::instance.get();
    if (!result.canShow) {
        engine::Log::Warning("cash journal: {} may not pay ({}); nothing credited", eventName, result.reason);
        return false;
    }
    if (!sdk || !sdk->achievementManager || !sdk->achievementManager->beforeCashChange) {
        engine::Log::Error("cash journal: {} pays nothing, the journal is not attached", eventName);
        return false;
    }
    const int64_t cents = centsDown(result.value);
    if (cents <= 0) {
        engine::Log::Warning("cash journal: {} is worth less than a cent; nothing credited", eventName);
        return false;
    }
    RdmNS::CanShowResult paid = result;
    paid.value = double(cents) / 100;
    RdmNS::RdmApi::CollectCash(paid, eventName);
    return true;
}

std::vector<CashLedger::Entry> CashLedger::entries(const engine::PrefStore& secure) {
    std::vector<Entry> out;
    const int64_t next = secure.GetLong(KEY_NEXT, 1);
    for (const int64_t seq : LedgerStoredSeqs(secure, 0, next)) {
        std::optional<Entry> entry = parse(secure.GetString(LedgerEntryKey(seq)));
        if (entry && entry->seq == seq)
            out.push_back(std::move(*entry));
        else
            engine::Log::Error("cash journal: entry {} cannot be read", seq);
    }
    return out;
}

int64_t CashLedger::journalCents(const engine::PrefStore& secure, std::string_view currency) {
    int64_t sum = 0;
    for (const Entry& e : entries(secure))
        if (e.currency == currency) sum += e.cents;
    return sum;
}

std::string CashLedger::format(const Entry& e) {
    return fmt::format("{}\t{}\t{}\t{}\t{}\t{}", e.seq, e.time, LedgerFieldText(e.currency), e.cents,
                       e.randomPart ? "rand" : "fixed", LedgerFieldText(e.event));
}

std::optional<CashLedger::Entry> CashLedger::parse(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t tab = text.find('\t'); fields.size() < 5 && tab != std::string_view::npos;
         tab = text.find('\t', start)) {
        fields.push_back(text.substr(start, tab - start));
        start = tab + 1;
    }
    if (fields.size() != 5) return std::nullopt;
    fields.push_back(text.substr(start));
    Entry e;
    if (!LedgerReadInt(fields[0], e.seq) || !CashOutClock::parseUtc(fields[1]) || fields[2].empty() ||
        !LedgerReadInt(fields[3], e.cents) || e.cents > kLedgerMaxCents || e.cents < -kLedgerMaxCents ||
        (fields[4] != "rand" && fields[4] != "fixed"))
        return std::nullopt;
    e.time = fields[1];
    e.currency = fields[2];
    e.randomPart = fields[4] == "rand";
    e.event = fields[5];
    return e;
}

} // namespace Quorvin
