#pragma once

namespace Tessal::GameCore {

// True while some content is in the middle of its destruction (ISlotContent::gravityLockers holds
// a live entry): chips do not fall and generators do not fill. Entries whose content died are
// dropped on the way.
bool GravityIsLocked();

} // namespace Tessal::GameCore
