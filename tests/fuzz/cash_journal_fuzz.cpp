// Arbitrary bytes as a stored cash journal entry. The reader may not crash, hang or leak, and what it
// accepts keeps its promises: an amount within the bounds no reward or order passes, and an entry
// whose written text reads back as the same entry.

#include "cashout/CashLedger.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void JournalBroken(const char* what) {
    std::fprintf(stderr, "cash journal property broken: %s\n", what);
    std::abort();
}

// A field as the journal writes it: its separators never stand in a field.
std::string AsWritten(std::string field) {
    for (char& c : field)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return field;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<Quorvin::CashLedger::Entry> entry = Quorvin::CashLedger::parse(text);
    if (!entry) return 0;
    if (entry->cents > 1'000'000'000'000 || entry->cents < -1'000'000'000'000)
        JournalBroken("an amount past the bounds");
    const std::string written = Quorvin::CashLedger::format(*entry);
    const std::optional<Quorvin::CashLedger::Entry> back = Quorvin::CashLedger::parse(written);
    if (!back) JournalBroken("a written entry does not read");
    if (back->event != AsWritten(entry->event)) JournalBroken("a written event reads differently");
    if (back->seq != entry->seq || back->time != entry->time ||
        back->currency != AsWritten(entry->currency) || back->cents != entry->cents ||
        back->randomPart != entry->randomPart)
        JournalBroken("a written entry reads differently");
    if (Quorvin::CashLedger::format(*back) != written) JournalBroken("writing an entry twice differs");
    return 0;
}
