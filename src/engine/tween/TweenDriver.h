#pragma once

#include "engine/tween/TweenValue.h"

#include <functional>
#include <utility>

namespace engine {

// Moves one value of a target between a start and an end. The start is read from the target when
// the tween starts (after its delay), so a tween queued behind another starts where that one ended.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Reads the start (once); a relative end becomes start + end.
    virtual void Capture() = 0;
    // Turns the tween round: the target jumps to the end value now and the tween runs back from it
    // to the value the target has now.
    virtual void MakeFrom() = 0;
    virtual double Distance() const = 0;
    virtual void Apply(float eased) = 0;

    bool relative = false;
};

template <Tweenable T> class ValueDriver final : public TweenDriver {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // Adjusts start and end once they are known (a rotation picks the short way round); it may
    // change the start only, so the tween still ends on the value asked for.
    using Prepare = void (*)(T& start, T& end);

    ValueDriver(Getter get, Setter set, T end, Prepare prepare = nullptr)
        : get_(std::move(get)), set_(std::move(set)), end_(end), prepare_(prepare) {}
    // A tween with a fixed start needs no getter.
    ValueDriver(Setter set, T start, T end)
        : set_(std::move(set)), start_(start), end_(end), fixedStart_(true) {}

    void Capture() override {
        if (captured_) return;
        captured_ = true;
        if (!fixedStart_) start_ = get_();
        if (relative) end_ = TweenValue<T>::Add(start_, end_);
        if (prepare_) prepare_(start_, end_);
    }
    void MakeFrom() override {
        T now = fixedStart_ ? start_ : get_();
        T from = relative ? TweenValue<T>::Add(now, end_) : end_;
        start_ = from;
        end_ = now;
        captured_ = true;
        if (prepare_) prepare_(start_, end_);
        set_(start_);
    }
    double Distance() const override { return TweenValue<T>::Distance(start_, end_); }
    void Apply(float eased) override {
        // The ends are set as given, free of rounding in the blend.
        if (eased == 1) return set_(end_);
        if (eased == 0) return set_(start_);
        set_(TweenValue<T>::Lerp(start_, end_, eased));
    }

private:
    Getter get_;
    Setter set_;
    T start_{};
    T end_{};
    Prepare prepare_ = nullptr;
    bool fixedStart_ = false;
    bool captured_ = false;
};

} // namespace engine
