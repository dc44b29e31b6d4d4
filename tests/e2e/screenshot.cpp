// Saves what an X window shows as a PNG. Unlike ImageMagick's import, which
// waits for a mouse click when the window is gone, a window that is gone (or
// goes while it is read) is an error: exit code 1 and no file.
// Usage: e2e_screenshot WINDOW_ID FILE.png
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
int x_errors = 0;

int count_x_error(Display *, XErrorEvent *)
{
	++x_errors;
	return 0;
}

// One colour channel of a pixel: its bits, and the 0..255 value of each.
// A true-colour visual scales the bits; a direct-colour one (SDL takes it
// where the server has one) looks them up in the window's colour map.
struct Channel
{
	unsigned long mask;
	int shift = 0;
	std::vector<png_byte> value;

	Channel(unsigned long m, unsigned short XColor::*part, Display *display, const XWindowAttributes &window) : mask(m)
	{
		while (mask && !((mask >> shift) & 1))
			++shift;
		unsigned long top = mask ? mask >> shift : 0;
		value.resize(top + 1);
		for (unsigned long i = 0; i <= top; ++i)
			value[i] = static_cast<png_byte>(top ? i * 255 / top : 0);
		if (window.visual->c_class != DirectColor)
			return;
		std::vector<XColor> colours(top + 1);
		for (unsigned long i = 0; i <= top; ++i)
			colours[i].pixel = i << shift;
		XQueryColors(display, window.colormap, colours.data(), static_cast<int>(colours.size()));
		for (unsigned long i = 0; i <= top; ++i)
			value[i] = static_cast<png_byte>(colours[i].*part >> 8);
	}
	png_byte of(unsigned long pixel) const { return value[(pixel & mask) >> shift]; }
};

bool write_png(const std::string &path, int width, int height, const std::vector<png_byte> &rgb)
{
	FILE *file = std::fopen(path.c_str(), "wb");
	if (!file)
		return false;
	png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
	png_infop info = png ? png_create_info_struct(png) : nullptr;
	bool ok = info && !setjmp(png_jmpbuf(png));
	if (ok)
	{
		png_init_io(png, file);
		png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
			PNG_FILTER_TYPE_DEFAULT);
		png_write_info(png, info);
		for (int y = 0; y < height; ++y)
			png_write_row(png, &rgb[static_cast<size_t>(y) * width * 3]);
		png_write_end(png, nullptr);
	}
	png_destroy_write_struct(&png, &info);
	return std::fclose(file) == 0 && ok;
}
} // namespace

int main(int argc, char **argv)
{
	if (argc != 3)
	{
		std::fprintf(stderr, "usage: e2e_screenshot WINDOW_ID FILE.png\n");
		return 2;
	}
	Display *display = XOpenDisplay(nullptr);
	if (!display)
	{
		std::fprintf(stderr, "e2e_screenshot: can't open the display\n");
		return 1;
	}
	XSetErrorHandler(count_x_error);
	Window window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
	XWindowAttributes attributes;
	if (!XGetWindowAttributes(display, window, &attributes) || x_errors)
	{
		std::fprintf(stderr, "e2e_screenshot: no window %s\n", argv[1]);
		return 1;
	}
	if (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor)
	{
		std::fprintf(stderr, "e2e_screenshot: window %s has neither a true-colour nor a direct-colour visual\n", argv[1]);
		return 1;
	}
	XImage *image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
	if (!image || x_errors)
	{
		std::fprintf(stderr, "e2e_screenshot: window %s can't be read (gone or not shown)\n", argv[1]);
		return 1;
	}
	const Channel red(attributes.visual->red_mask, &XColor::red, display, attributes);
	const Channel green(attributes.visual->green_mask, &XColor::green, display, attributes);
	const Channel blue(attributes.visual->blue_mask, &XColor::blue, display, attributes);
	if (x_errors)
	{
		std::fprintf(stderr, "e2e_screenshot: window %s's colours can't be read (gone?)\n", argv[1]);
		return 1;
	}
	std::vector<png_byte> rgb(static_cast<size_t>(image->width) * image->height * 3);
	png_byte *out = rgb.data();
	for (int y = 0; y < image->height; ++y)
		for (int x = 0; x < image->width; ++x)
		{
			unsigned long pixel = XGetPixel(image, x, y);
			*out++ = red.of(pixel);
			*out++ = green.of(pixel);
			*out++ = blue.of(pixel);
		}
	// Written aside and renamed: whoever reads FILE sees a whole picture.
	std::string path = argv[2], part = path + ".part";
	if (!write_png(part, image->width, image->height, rgb) || std::rename(part.c_str(), path.c_str()) != 0)
	{
		std::remove(part.c_str());
		std::fprintf(stderr, "e2e_screenshot: can't write %s\n", path.c_str());
		return 1;
	}
	XDestroyImage(image);
	XCloseDisplay(display);
	return 0;
}
