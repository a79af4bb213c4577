#pragma once

namespace Tessal::GameCore {

// Content that takes several hits: each hit peels one layer until none is left.
class ILayered {
public:
    virtual ~ILayered() = default;
    virtual int GetLayerCount() const = 0;
    virtual int layer() const = 0;
    virtual void SetLayer(int value) = 0;
    virtual void OnChangeLayer(int layer) = 0;
    virtual int destroyLayerReward() const = 0;
};

} // namespace Tessal::GameCore
