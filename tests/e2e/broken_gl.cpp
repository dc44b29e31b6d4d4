// A stand-in OpenGL library for the renderer scenarios, loaded by SDL in
// place of the system's (SDL_OPENGL_LIBRARY). It offers just what SDL's X11
// backend looks up, and fails where a real driver can fail on a machine short
// of memory: making a context either crashes the process (BROKEN_GL_CRASH) or
// sends a request that the X server refuses. Built this way the fault happens
// on every run and on any machine, whatever driver it has.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

namespace
{
// Unlike a null pointer written through directly, this store can't be
// turned into a trap instruction: it is a real invalid write, a SIGSEGV.
int *volatile nowhere = nullptr;
} // namespace

// What SDL takes for a GLX context; this library never makes one.
using FakeContext = struct FakeContextRec *;

extern "C" Bool glXQueryExtension(Display *, int *error_base, int *event_base)
{
	if (error_base)
		*error_base = 0;
	if (event_base)
		*event_base = 0;
	return True;
}

// The default visual, allocated by Xlib so that SDL can XFree it.
extern "C" XVisualInfo *glXChooseVisual(Display *display, int screen, int *)
{
	XVisualInfo wanted = {};
	wanted.visualid = XVisualIDFromVisual(DefaultVisual(display, screen));
	wanted.screen = screen;
	int count = 0;
	return XGetVisualInfo(display, VisualIDMask | VisualScreenMask, &wanted, &count);
}

extern "C" FakeContext glXCreateContext(Display *display, XVisualInfo *, FakeContext, Bool)
{
#ifdef BROKEN_GL_CRASH
	(void)display;
	*nowhere = 1;
	std::abort(); // not reached
#else
	// A pixmap of depth 0 exists on no server: BadValue, as a server that
	// can't make the context answers.
	XCreatePixmap(display, DefaultRootWindow(display), 1, 1, 0);
	XSync(display, False);
	return nullptr;
#endif
}

extern "C" void glXDestroyContext(Display *, FakeContext) {}

extern "C" Bool glXMakeCurrent(Display *, XID, FakeContext)
{
	return False;
}

extern "C" void glXSwapBuffers(Display *, XID) {}

extern "C" FakeContext glXGetCurrentContext()
{
	return nullptr;
}

extern "C" XID glXGetCurrentDrawable()
{
	return 0;
}

extern "C" const char *glXQueryExtensionsString(Display *, int)
{
	return "";
}
