// Arbitrary bytes as a reward server's answer: through the codec, the JSON reader and writer, and
// the configuration parser. None may crash, hang or leak, and what they accept keeps its promises:
// the codec gives back what it was given, the writer's text reads back as the same value, and a
// configuration keeps only entries the pop decision can use.

// fuzz-links: tessal_rdm

#include "rdm/Json.h"
#include "rdm/RdmBase.h"
#include "rdm/RdmConfig.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace RdmNS;

namespace {

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "reward answer property broken: %s\n", what);
    std::abort();
}

void CheckConfig(const RdmConfig& config) {
    for (const auto& [name, currency] : config.currencyMap) {
        if (name != currency.currency) Broken("a currency filed under another name");
        for (const RdmItem& item : currency.items)
            if (item.currency != name || !std::isfinite(item.value) || item.value < 0)
                Broken("a bad item kept");
        for (const std::string& rule : currency.cashRule.rules)
            if (!CostTotalParam::Parse(rule)) Broken("a bracket kept that does not read");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const RdmSharedKey key = *RdmSharedKey::FromText("FUZZING THE WIRE");

    if (RdmBase::AesDecryptorBase64(RdmBase::AesEncryptorBase64(text, key), key) != std::string(text))
        Broken("the envelope does not give back its text");
    if (const auto plain = RdmBase::AesDecryptorBase64(text, key)) {
        if (const auto config = RdmConfig::Parse(*plain)) CheckConfig(*config);
    }
    if (const auto json = Json::Deserialize(text)) {
        const auto again = Json::Deserialize(Json::Serialize(*json));
        if (!again || *again != *json) Broken("the written JSON does not read back as the same value");
    }
    if (const auto config = RdmConfig::Parse(text)) CheckConfig(*config);
    if (const auto value = RdmBase::ParseDouble(text)) {
        if (RdmBase::ParseDouble(RdmBase::DoubleToStirng(*value)) != *value)
            Broken("a number text does not read back");
    }
    return 0;
}
