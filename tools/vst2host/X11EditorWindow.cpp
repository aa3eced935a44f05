/*
 * Shows a VST 2 plug-in's editor inside a bare X11 window and reads back what it drew. open checks
 * the editor flag and the size from effEditGetRect, creates and maps a window of that size, then
 * hands its id to the plug-in through effEditOpen and runs one idle pass. idle lets the editor
 * work, applies any size it asked for through the plug-in object, and empties the X event queue.
 * The destructor closes the editor before it destroys the window and closes the display.
 * shownEditorSize, pixelAt, pixelsIn and writePicture inspect the window and its children.
 */
#include "X11EditorWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

namespace
{
    // A bare X server answers some of JUCE's requests with errors (BadAtom on a property with
    // atom 0); Xlib's default handler would end the host for them. Only the first is reported.
    int reportXError (Display*, XErrorEvent* event)
    {
        // One flag for the whole process, shared by every display; returning 0 lets Xlib carry on.
        static bool reported = false;

        if (! reported)
            std::fprintf (stderr, "X error %d (request %d) ignored, and any that follow\n", event->error_code, event->request_code);

        reported = true;
        return 0;
    }

    Display* asDisplay (void* display) { return static_cast<Display*> (display); }
}

X11EditorWindow::Size X11EditorWindow::requestedSize (Vst2Plugin& plugin)
{
    ERect* rect = nullptr;
    // The plug-in writes a pointer to its own ERect into rect; rect stays null when it doesn't
    // answer.
    plugin.dispatch (effEditGetRect, 0, 0, &rect);

    if (rect == nullptr)
        return {};

    // Example: left 0, right 400, top 0, bottom 300 gives 400 × 300.
    return { rect->right - rect->left, rect->bottom - rect->top };
}

std::unique_ptr<X11EditorWindow> X11EditorWindow::open (Vst2Plugin& plugin, std::string& error)
{
    if ((plugin.effect().flags & effFlagsHasEditor) == 0)
    {
        error = "the plug-in has no editor";
        return nullptr;
    }

    const auto size = requestedSize (plugin);
    if (size.width <= 0 || size.height <= 0)
    {
        error = "effEditGetRect reports no size";
        return nullptr;
    }

    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
    {
        error = "no X display";
        return nullptr;
    }

    // Set before any request on this display, so errors from window creation onward are absorbed
    // too.
    XSetErrorHandler (reportXError);
    const Window window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, (unsigned) size.width,
                                               (unsigned) size.height, 0, 0, BlackPixel (display, DefaultScreen (display)));
    XMapWindow (display, window);
    // The window must exist on the server before the plug-in gets its id to embed into.
    XSync (display, False);

    std::unique_ptr<X11EditorWindow> editor (new X11EditorWindow (plugin, display, window));
    plugin.dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (window));
    // One pass lets the editor paint and applies a resize it requested while opening.
    editor->idle();
    return editor;
}

X11EditorWindow::X11EditorWindow (Vst2Plugin& p, void* d, unsigned long w) : plugin (p), display (d), window (w) {}

X11EditorWindow::~X11EditorWindow()
{
    // The editor is closed first, while its parent window still exists.
    plugin.dispatch (effEditClose);
    XDestroyWindow (asDisplay (display), window);
    XCloseDisplay (asDisplay (display));
}

void X11EditorWindow::idle()
{
    plugin.dispatch (effEditIdle);

    const auto [width, height] = plugin.takeRequestedWindowSize();
    // 0 × 0 means nothing was requested since the last take, so the window keeps its size.
    if (width > 0 && height > 0)
        XResizeWindow (asDisplay (display), window, (unsigned) width, (unsigned) height);

    XSync (asDisplay (display), False);

    // Events are read and dropped so the queue doesn't grow; nothing here acts on them.
    while (XPending (asDisplay (display)) > 0)
    {
        XEvent event;
        XNextEvent (asDisplay (display), &event);
    }
}

X11EditorWindow::Size X11EditorWindow::shownEditorSize() const
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Size size;

    if (XQueryTree (asDisplay (display), window, &root, &parent, &children, &count) == 0)
        return size;

    // The last viewable child wins; with none, the default size is returned.
    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes {};
        if (XGetWindowAttributes (asDisplay (display), children[i], &attributes) != 0 && attributes.map_state == IsViewable)
            size = { attributes.width, attributes.height };
    }

    if (children != nullptr)
        XFree (children);

    return size;
}

unsigned long X11EditorWindow::pixelAt (int x, int y) const
{
    // The window's picture includes the editor's child window painted over it.
    auto* image = XGetImage (asDisplay (display), window, x, y, 1, 1, AllPlanes, ZPixmap);

    if (image == nullptr)
        return 0;

    const auto pixel = XGetPixel (image, 0, 0);
    XDestroyImage (image);
    return pixel;
}

std::vector<unsigned long> X11EditorWindow::pixelsIn (int x, int y, int width, int height) const
{
    std::vector<unsigned long> pixels;
    auto* image = XGetImage (asDisplay (display), window, x, y, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap);

    if (image == nullptr)
        return pixels;

    // Row by row from the top left, the order writePicture writes them in.
    pixels.reserve ((size_t) (width * height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels.push_back (XGetPixel (image, column, row));

    XDestroyImage (image);
    return pixels;
}

bool X11EditorWindow::writePicture (const std::string& path) const
{
    XWindowAttributes attributes {};
    if (XGetWindowAttributes (asDisplay (display), window, &attributes) == 0)
        return false;

    const auto pixels = pixelsIn (0, 0, attributes.width, attributes.height);
    // An empty result (failed capture or zero-sized window) means no file is opened.
    auto* file = pixels.empty() ? nullptr : std::fopen (path.c_str(), "wb");

    if (file == nullptr)
        return false;

    bool written = std::fprintf (file, "P6\n%d %d\n255\n", attributes.width, attributes.height) > 0;

    for (const auto pixel : pixels)
    {
        // Red, green and blue come from bits 16–23, 8–15 and 0–7: pixel 0x336699 gives bytes 0x33,
        // 0x66, 0x99.
        const unsigned char rgb[] { (unsigned char) (pixel >> 16), (unsigned char) (pixel >> 8), (unsigned char) pixel };
        // Every pixel is still attempted after a failed write, but written stays false; fclose's
        // result counts too.
        written = std::fwrite (rgb, 1, 3, file) == 3 && written;
    }

    return std::fclose (file) == 0 && written;
}
