/*
 * Wraps the engine's file calls for the SDK and turns their failures into a logged warning plus a
 * plain false or none.
 */
#include "rdm/RdmBase.h"

#include "engine/Files.h"
#include "engine/Log.h"

namespace RdmNS {

bool RdmBase::SaveFile(const std::filesystem::path& folder, std::string_view filename,
                       std::string_view data) {
    std::string error;
    if (engine::WriteFileAtomically(folder / filename, data, error)) return true;
    engine::Log::Warning("rdm: cannot write {}: {}", std::string(filename), error);
    return false;
}

std::optional<std::string> RdmBase::LoadFile(const std::filesystem::path& folder, std::string_view filename) {
    engine::FileRead read = engine::ReadRegularFile(folder / filename);
    if (read.Ok()) return std::move(read.bytes);
    // A missing file is an ordinary result and gives none without a warning; other failures are
    // logged with their reason.
    if (read.status != engine::OpenedFile::Status::Missing)
        engine::Log::Warning("rdm: cannot read {}: {}", std::string(filename), read.reason);
    return std::nullopt;
}

} // namespace RdmNS
