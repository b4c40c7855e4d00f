/*
 * Looks at windows from the X server's side, over an xcb connection separate from Qt's, and sends
 * input that arrives as if from a device. Most queries read properties that the window manager
 * keeps on the root window or on a client, and all of those go through Cardinals. SetPanel adds a
 * dock window that reserves a screen edge and waits until the work area shrinks. Clicks and keys
 * are built as raw XTEST requests, followed by a round trip so that the server has handled them on
 * return. Callers need IsConnected to be true before using the rest.
 */
#include "tests/app/ui/XServerWindows.h"

#include <QTest>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <sys/uio.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// xcb hands out replies allocated with malloc that the caller must release with free. A null reply
// is fine here, as unique_ptr does not call its deleter for null.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&free)>;

template <typename T>
Reply<T> Own(T *reply)
{
    return Reply<T>(reply, &free);
}

// The input requests of the XTEST extension, which the X server carries out as a device's.
xcb_extension_t g_xtest = {"XTEST", 0};
// The request's number within the extension. The extension's own major number is assigned by the
// server, and xcb looks it up through g_xtest.
constexpr uint8_t XTEST_FAKE_INPUT = 2;

// The request exactly as it goes over the wire, so the order and sizes of the fields must not
// change. xcb_send_request fills in both opcodes and the length; the padding stays zero.
struct SFakeInputRequest
{
    uint8_t majorOpcode;
    uint8_t minorOpcode;
    uint16_t length;
    uint8_t type;
    uint8_t detail;
    uint8_t pad0[2];
    uint32_t time;
    xcb_window_t root;
    uint8_t pad1[8];
    int16_t rootX;
    int16_t rootY;
    uint8_t pad2[7];
    uint8_t deviceId;
};
// The fields add up to 36 bytes without gaps. A size that differs would mean the compiler had
// inserted padding and shifted what the server reads.
static_assert(sizeof(SFakeInputRequest) == 36);

} // namespace

// With null arguments, xcb takes the display from the DISPLAY variable. xcb_connect returns an
// object even on failure, so the error state is tested rather than the pointer, and the root is
// read only from a working connection.
CXServerWindows::CXServerWindows()
    : m_connection(xcb_connect(nullptr, nullptr))
{
    if (IsConnected())
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

CXServerWindows::~CXServerWindows()
{
    // Must also be called for a connection that failed. Closing it makes the server destroy the
    // panel window, if SetPanel created one.
    xcb_disconnect(m_connection);
}

bool CXServerWindows::IsConnected() const
{
    return xcb_connection_has_error(m_connection) == 0;
}

// The 0 asks the server to create a name it does not know yet, so XCB_ATOM_NONE comes back when
// the request itself fails.
uint32_t CXServerWindows::Atom(const char *name) const
{
    const auto reply = Own(
        xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, uint16_t(strlen(name)), name), nullptr));
    return reply ? reply->atom : uint32_t(XCB_ATOM_NONE);
}

// Reads a property as a list of 32-bit values. An absent property, another type, another format
// and a failed request all give an empty list, so callers cannot tell them apart.
QList<uint32_t> CXServerWindows::Cardinals(uint32_t window, const char *property, uint32_t type) const
{
    QList<uint32_t> values;
    // The limit of 4096 counts 32-bit units, so longer properties are cut off after that many
    // values.
    const auto reply = Own(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, Atom(property), type, 0, 4096), nullptr));
    if (!reply || reply->format != 32)
        return values;
    const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes: a work area of 16 bytes gives 4 values.
    for (int k = 0; k < xcb_get_property_value_length(reply.get()) / 4; ++k)
        values.append(data[k]);
    return values;
}

bool CXServerWindows::HasWindowManager() const
{
    return !Cardinals(m_root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).isEmpty();
}

QRect CXServerWindows::Screen() const
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    return QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
}

QRect CXServerWindows::WorkArea() const
{
    const QList<uint32_t> area = Cardinals(m_root, "_NET_WORKAREA", XCB_ATOM_CARDINAL);
    // The property holds x, y, width and height for each desktop in turn, so the first four values
    // describe the first desktop. Without them the whole screen counts as usable.
    return area.size() >= 4 ? QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3])) : Screen();
}

QList<quint32> CXServerWindows::Stacking() const
{
    // The window manager lists its windows from bottom to top, an order IsCovered depends on.
    return Cardinals(m_root, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
}

quint32 CXServerWindows::ActiveWindow() const
{
    // An empty list gives 0, which is no window.
    return Cardinals(m_root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW).value(0);
}

bool CXServerWindows::IsMaximized(quint32 window) const
{
    const QList<uint32_t> states = Cardinals(window, "_NET_WM_STATE", XCB_ATOM_ATOM);
    // Both directions are required, so a window stretched only in height does not count as
    // maximized.
    return states.contains(Atom("_NET_WM_STATE_MAXIMIZED_VERT"))
        && states.contains(Atom("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

bool CXServerWindows::IsViewable(quint32 window) const
{
    const auto attributes =
        Own(xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    // Viewable means that the window and all its ancestors are mapped; a window that no longer
    // exists gives no reply and counts as not viewable.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

QRect CXServerWindows::ClientRect(quint32 window) const
{
    const auto geometry = Own(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    // Geometry gives a position relative to the parent, which is often the window manager's frame.
    // Translating the window's own corner to the root yields screen coordinates instead.
    const auto origin = Own(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
    if (!geometry || !origin)
        return {};
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

QRect CXServerWindows::FrameRect(quint32 window) const
{
    // Left, right, top and bottom.
    const QList<uint32_t> extents = Cardinals(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    const QRect client = ClientRect(window);
    if (extents.size() < 4)
        return client;
    // The property's order differs from that of adjusted, hence the indexes 0, 2, 1, 3. Extents 2,
    // 2, 24, 2 around a 300 by 200 client at (100, 100) give a 304 by 226 frame at (98, 76).
    return client.adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
}

bool CXServerWindows::IsCovered(quint32 window) const
{
    const QList<quint32> stacking = Stacking();
    const QRect frame = FrameRect(window);
    // Starts just above the window. For an unlisted window indexOf gives -1, so k begins at 0 and
    // the k > 0 test ends the loop with false. Frames are compared, so an overlapping title bar or
    // border is enough.
    for (qsizetype k = stacking.indexOf(window) + 1; k > 0 && k < stacking.size(); ++k) {
        if (IsViewable(stacking[k]) && FrameRect(stacking[k]).intersects(frame))
            return true;
    }
    return false;
}

// Places the panel at the given edge and returns whether the work area came to match within five
// seconds. It can be called again for another edge, as the same window is moved and its
// reservations are rewritten.
bool CXServerWindows::SetPanel(Qt::Edge edge, int thickness)
{
    const QRect screen = Screen();
    const xcb_screen_t *root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    QRect panel(screen.topLeft(), QSize(thickness, screen.height()));
    // Left, right, top, bottom, then the first and last row or column of each strip in the same order.
    uint32_t strut[12] = {};
    // The strip ends are inclusive, so an extent of 1080 ends at 1079. The matching starts stay 0,
    // which makes the strip span the whole edge.
    const auto last = [](int extent) { return uint32_t(extent - 1); };
    switch (edge) {
    case Qt::LeftEdge:
        strut[0] = uint32_t(thickness);
        strut[5] = last(screen.height());
        break;
    case Qt::RightEdge:
        panel.moveLeft(screen.width() - thickness);
        strut[1] = uint32_t(thickness);
        strut[7] = last(screen.height());
        break;
    case Qt::TopEdge:
        panel.setSize(QSize(screen.width(), thickness));
        strut[2] = uint32_t(thickness);
        strut[9] = last(screen.width());
        break;
    case Qt::BottomEdge:
        panel = QRect(0, screen.height() - thickness, screen.width(), thickness);
        strut[3] = uint32_t(thickness);
        strut[11] = last(screen.width());
        break;
    }
    // Created once as a 1 by 1 window; its real place and size are set below on all calls. The
    // dock type is set before mapping, so the window manager already knows it when the window
    // appears.
    if (m_panel == 0) {
        m_panel = xcb_generate_id(m_connection);
        const uint32_t background = root->black_pixel;
        xcb_create_window(m_connection,
            XCB_COPY_FROM_PARENT,
            m_panel,
            m_root,
            0,
            0,
            1,
            1,
            0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT,
            root->root_visual,
            XCB_CW_BACK_PIXEL,
            &background);
        const uint32_t dock = Atom("_NET_WM_WINDOW_TYPE_DOCK");
        xcb_change_property(
            m_connection, XCB_PROP_MODE_REPLACE, m_panel, Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &dock);
    }
    // xcb expects the values in the order of the mask bits: x, y, width, height.
    const uint32_t geometry[4] = {
        uint32_t(panel.x()), uint32_t(panel.y()), uint32_t(panel.width()), uint32_t(panel.height())};
    xcb_configure_window(m_connection,
        m_panel,
        XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
        geometry);
    xcb_change_property(
        m_connection, XCB_PROP_MODE_REPLACE, m_panel, Atom("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32, 12, strut);
    // The older property takes the first four numbers of the same array, for window managers that
    // do not read the partial form.
    xcb_change_property(
        m_connection, XCB_PROP_MODE_REPLACE, m_panel, Atom("_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4, strut);
    xcb_map_window(m_connection, m_panel);
    xcb_flush(m_connection);
    // On a 1920 by 1080 screen, a right panel of 40 leaves 1880 by 1080. The match is exact, so
    // space reserved by another panel would make the wait fail.
    const QRect expected = screen.adjusted(edge == Qt::LeftEdge ? thickness : 0,
        edge == Qt::TopEdge ? thickness : 0,
        edge == Qt::RightEdge ? -thickness : 0,
        edge == Qt::BottomEdge ? -thickness : 0);
    return QTest::qWaitFor([&] { return WorkArea() == expected; }, 5000);
}

// Queues one device event without waiting for it. The time stays zero, meaning no delay, and the
// request has no reply; callers finish with WaitForServer.
void CXServerWindows::FakeInput(uint8_t type, uint8_t detail, const QPoint &point)
{
    SFakeInputRequest request{};
    request.type = type;
    request.detail = detail;
    request.root = m_root;
    request.rootX = int16_t(point.x());
    request.rootY = int16_t(point.y());
    // xcb takes the two parts before the request's own (the request and its padding, none here).
    const xcb_protocol_request_t protocol = {2, &g_xtest, XTEST_FAKE_INPUT, 1};
    iovec parts[4] = {{}, {}, {&request, sizeof(request)}, {nullptr, 0}};
    xcb_send_request(m_connection, 0, parts + 2, &protocol);
}

void CXServerWindows::Click(const QPoint &point)
{
    // The pointer is moved first because a button event happens wherever the pointer is, whatever
    // coordinates it carries. Detail 0 makes the motion absolute.
    FakeInput(XCB_MOTION_NOTIFY, 0, point);
    FakeInput(XCB_BUTTON_PRESS, 1, point);
    FakeInput(XCB_BUTTON_RELEASE, 1, point);
    WaitForServer();
}

void CXServerWindows::WaitForServer()
{
    xcb_flush(m_connection);
    // The server has carried the input out once it answers a request sent after it.
    free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

// Finds the first key that carries the keysym in any column. A match in a shifted column counts
// too, although the caller presses no Shift for it. 0 means not found, which is no valid key code.
uint8_t CXServerWindows::KeyCode(uint32_t keysym) const
{
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    const uint8_t first = setup->min_keycode;
    const auto count = uint8_t(setup->max_keycode - first + 1);
    const auto mapping = Own(
        xcb_get_keyboard_mapping_reply(m_connection, xcb_get_keyboard_mapping(m_connection, first, count), nullptr));
    if (!mapping)
        return 0;
    const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perCode = mapping->keysyms_per_keycode;
    for (int code = 0; code < count; ++code) {
        for (int column = 0; column < perCode; ++column) {
            // The table is flat, with perCode entries for each key. With 7 per key and a first
            // code of 8, entry 210 belongs to index 30, which is key code 38.
            if (keysyms[code * perCode + column] == keysym)
                return uint8_t(first + code);
        }
    }
    return 0;
}

void CXServerWindows::ControlKey(uint32_t keysym)
{
    constexpr uint32_t CONTROL_L = 0xffe3;
    const uint8_t control = KeyCode(CONTROL_L);
    const uint8_t key = KeyCode(keysym);
    // Control goes down first and comes up last, so that the other key is pressed and released
    // while Control is held. Key events do not use the point, so it is left empty.
    FakeInput(XCB_KEY_PRESS, control, {});
    FakeInput(XCB_KEY_PRESS, key, {});
    FakeInput(XCB_KEY_RELEASE, key, {});
    FakeInput(XCB_KEY_RELEASE, control, {});
    WaitForServer();
}
