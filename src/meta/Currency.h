#pragma once

namespace Quorvin {

// What a price or a reward is paid in; shared by the coin shop, the rewards and the cash-out.
enum class Currency { Ad = 0, Coin = 1, IAP = 2, PayPal = 3, Amazon = 4 };

} // namespace Quorvin
