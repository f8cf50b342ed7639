#include "window_kit/x11_hints.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(DWELLWISE_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QSet>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#endif

namespace dwellwise {

#if defined(DWELLWISE_HAVE_XCB) && QT_CONFIG(xcb)

namespace {

// The Motif window manager hints, as mwm and the window managers that
// follow it read them.
constexpr std::uint32_t kHintsFunctions = 1U << 0;
constexpr std::uint32_t kHintsDecorations = 1U << 1;
constexpr std::uint32_t kFunctionMove = 1U << 2;
constexpr std::uint32_t kFunctionClose = 1U << 5;
constexpr std::uint32_t kDecorationBorder = 1U << 1;
constexpr std::uint32_t kDecorationTitle = 1U << 3;

// _NET_WM_STATE client message actions.
constexpr std::uint32_t kStateRemove = 0;
constexpr std::uint32_t kSourceApplication = 1;

// Replies from xcb are malloc'ed.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// Qt's connection to the X server, or null when the program does not run
// on X11.
xcb_connection_t* Connection() {
    if (qGuiApp == nullptr) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const QByteArray& name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.constData());
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr));
    if (reply == nullptr) {
        return XCB_ATOM_NONE;
    }
    return reply->atom;
}

// The atoms in use, interned once for the connection.
struct Atoms {
    explicit Atoms(xcb_connection_t* connection)
        : motifHints(InternAtom(connection, "_MOTIF_WM_HINTS")),
          state(InternAtom(connection, "_NET_WM_STATE")),
          shaded(InternAtom(connection, "_NET_WM_STATE_SHADED")) {}

    xcb_atom_t motifHints;
    xcb_atom_t state;
    xcb_atom_t shaded;
};

const Atoms& AtomsOf(xcb_connection_t* connection) {
    static xcb_connection_t* known = nullptr;
    static std::unique_ptr<Atoms> atoms;
    if (known != connection || atoms == nullptr) {
        atoms = std::make_unique<Atoms>(connection);
        known = connection;
    }
    return *atoms;
}

// The native window of a top-level widget, or 0 when it has none yet.
xcb_window_t NativeWindow(const QWidget* window) {
    if (window == nullptr || !window->isWindow()) {
        return XCB_WINDOW_NONE;
    }
    return static_cast<xcb_window_t>(window->internalWinId());
}

bool HasState(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state) {
    const Atoms& atoms = AtomsOf(connection);
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, atoms.state, XCB_ATOM_ATOM, 0, 64);
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, cookie, nullptr));
    if (reply == nullptr || reply->format != 32 || reply->type != XCB_ATOM_ATOM) {
        return false;
    }
    const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) {
        if (values[i] == state) {
            return true;
        }
    }
    return false;
}

// Asks the window manager to take the state off the window (EWMH: a client
// message to the root window).
void RemoveState(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state) {
    const ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (tree == nullptr) {
        return;
    }
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = AtomsOf(connection).state;
    message.data.data32[0] = kStateRemove;
    message.data.data32[1] = state;
    message.data.data32[3] = kSourceApplication;
    xcb_send_event(connection, 0, tree->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// Some window managers (Openbox among them) roll a window up to its title
// bar on a turn of the mouse wheel over it, whatever its hints say. A fixed
// window keeps its size: it is rolled down again at once.
class RollDown final : public QAbstractNativeEventFilter {
  public:
    static void watch(xcb_window_t window) {
        // Installed with the first window, on each application object.
        static QCoreApplication* installedOn = nullptr;
        if (installedOn != QCoreApplication::instance()) {
            installedOn = QCoreApplication::instance();
            installedOn->installNativeEventFilter(&instance());
        }
        instance().windows_.insert(window);
    }

    static void forget(xcb_window_t window) { instance().windows_.remove(window); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) {
            return false;
        }
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        xcb_connection_t* connection = Connection();
        if (connection == nullptr || notify->state != XCB_PROPERTY_NEW_VALUE ||
            !windows_.contains(notify->window)) {
            return false;
        }
        const Atoms& atoms = AtomsOf(connection);
        if (notify->atom == atoms.state && HasState(connection, notify->window, atoms.shaded)) {
            RemoveState(connection, notify->window, atoms.shaded);
        }
        return false;  // Qt reads the state too
    }

  private:
    // One filter for the run of the program; it is never deleted, as the
    // event dispatcher that holds it may go first at the end.
    static RollDown& instance() {
        static auto* filter = new RollDown;
        return *filter;
    }

    QSet<xcb_window_t> windows_;
};

}  // namespace

void SetWindowManagerFunctions(QWidget* window, bool closeBox, bool movable) {
    xcb_connection_t* connection = Connection();
    const xcb_window_t id = NativeWindow(window);
    if (connection == nullptr || id == XCB_WINDOW_NONE) {
        return;
    }
    const xcb_atom_t atom = AtomsOf(connection).motifHints;
    if (atom == XCB_ATOM_NONE) {
        return;
    }
    std::uint32_t functions = 0;
    if (closeBox) {
        functions |= kFunctionClose;
    }
    if (movable) {
        functions |= kFunctionMove;
    }
    // Flags, functions, decorations, input mode, status.
    const std::array<std::uint32_t, 5> hints = {kHintsFunctions | kHintsDecorations, functions,
                                                kDecorationBorder | kDecorationTitle, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom, atom, 32, hints.size(),
                        hints.data());
    xcb_flush(connection);
    RollDown::watch(id);
}

void SetTransientOwner(QWidget* window, QWidget* owner) {
    xcb_connection_t* connection = Connection();
    const xcb_window_t id = NativeWindow(window);
    const xcb_window_t ownerId = NativeWindow(owner != nullptr ? owner->window() : nullptr);
    if (connection == nullptr || id == XCB_WINDOW_NONE || ownerId == XCB_WINDOW_NONE) {
        return;
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &ownerId);
    xcb_flush(connection);
}

void ForgetWindow(QWidget* window) {
    const xcb_window_t id = NativeWindow(window);
    if (id != XCB_WINDOW_NONE) {
        RollDown::forget(id);
    }
}

#else

void SetWindowManagerFunctions(QWidget*, bool, bool) {}

void SetTransientOwner(QWidget*, QWidget*) {}

void ForgetWindow(QWidget*) {}

#endif

}  // namespace dwellwise
