// Windows made ready ahead of need. Building a window, laying it out, and
// loading and rendering the glyphs of its texts the first time are most of
// what opening it costs; done while the program waits for the user, the
// command that opens the window only has to fill it and show it.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

namespace dwellwise {

/// Makes a hidden window ready to show at once: polishes it, draws it off
/// screen once, strip by strip, so that its fonts, glyphs and pictures are
/// loaded, and creates its native window. It stays hidden.
void PrepareToShow(QWidget* window);

/// Draws a hidden window off screen once, as PrepareToShow does, without a
/// native window: what it loads (fonts, glyphs, pictures) is kept by the
/// program for every window of its kind, so that a window built only for
/// this and let go spares the first one shown its loads.
void DrawOffScreen(QWidget* window);

/// Runs `work` once the program has nothing else to do, unless `context`
/// is gone or hidden by then.
void RunWhenIdle(QWidget* context, std::function<void()> work);

/// Runs `work` once, when the program is idle after `window` has been
/// painted for the first time.
void AfterFirstPaint(QWidget* window, std::function<void()> work);

/// A window kept ready by the window that opens it.
class Waiting {
  public:
    virtual ~Waiting() = default;
    /// Builds and prepares the window once the program is idle and `owner`
    /// is still shown, unless one is waiting already.
    virtual void prepareWhenIdle(QWidget* owner) = 0;
    /// Lets the waiting window go, if there is one.
    virtual void release() = 0;
};

/// One window of type W kept built and prepared until it is asked for. A
/// window is used once: take() hands it over and the next one is prepared
/// only when prepareWhenIdle() is called again.
template <typename W>
class WindowInWaiting final : public Waiting {
  public:
    using Make = std::function<std::unique_ptr<W>()>;

    explicit WindowInWaiting(Make make) : make_(std::move(make)) {}

    void prepareWhenIdle(QWidget* owner) override {
        RunWhenIdle(owner, [this] {
            if (!waiting_) {
                waiting_ = make_();
                PrepareToShow(waiting_.get());
            }
        });
    }

    /// The waiting window, or one built now when none is.
    std::unique_ptr<W> take() { return waiting_ ? std::move(waiting_) : make_(); }

    void release() override { waiting_.reset(); }

  private:
    Make make_;
    std::unique_ptr<W> waiting_;
};

}  // namespace dwellwise
