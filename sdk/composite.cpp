// The software compositor: sprite frames and texts drawn into the window's
// own pixels, with the blend arithmetic of an OpenGL renderer so that the
// picture is the same pixel for pixel, and opaque or clear runs of a source
// copied or skipped whole.
#include "sdk/sdk_impl.h"

#include <algorithm>
#include <cmath>
#include <cstring>

SdkSpans::SdkSpans(const SDL_Surface *surface)
{
	row_first.reserve(static_cast<size_t>(surface->h) + 1);
	for (int y = 0; y < surface->h; ++y)
	{
		row_first.push_back(static_cast<uint32_t>(runs.size()));
		const uint32_t *row = reinterpret_cast<const uint32_t *>(static_cast<const uint8_t *>(surface->pixels) + y * surface->pitch);
		int x = 0;
		while (x < surface->w)
		{
			uint32_t a = row[x] >> 24;
			if (a == 0)
			{
				++x;
				continue;
			}
			bool opaque = a == 255;
			int start = x;
			while (x < surface->w)
			{
				uint32_t b = row[x] >> 24;
				if (b == 0 || (b == 255) != opaque)
					break;
				++x;
			}
			runs.push_back(Run{static_cast<uint32_t>(start), static_cast<uint32_t>(x), static_cast<uint8_t>(opaque)});
		}
	}
	row_first.push_back(static_cast<uint32_t>(runs.size()));
}

namespace
{
// x * y / 255, rounded to nearest, for 0..255 values: what a GPU's 8-bit
// normalised multiply gives.
inline uint32_t mul255(uint32_t x, uint32_t y)
{
	uint32_t t = x * y + 128;
	return (t + (t >> 8)) >> 8;
}

inline uint32_t blend(uint32_t src, uint32_t dst)
{
	uint32_t a = src >> 24;
	uint32_t ia = 255 - a;
	uint32_t r = std::min(255u, mul255((src >> 16) & 0xFF, a) + mul255((dst >> 16) & 0xFF, ia));
	uint32_t g = std::min(255u, mul255((src >> 8) & 0xFF, a) + mul255((dst >> 8) & 0xFF, ia));
	uint32_t b = std::min(255u, mul255(src & 0xFF, a) + mul255(dst & 0xFF, ia));
	uint32_t oa = std::min(255u, a + mul255(dst >> 24, ia));
	return oa << 24 | r << 16 | g << 8 | b;
}

// The first destination pixel whose centre lies at or past position p.
inline int first_pixel(float p)
{
	return static_cast<int>(std::ceil(p - 0.5f));
}

void fill(SDL_Surface *canvas, uint32_t color)
{
	for (int y = 0; y < canvas->h; ++y)
	{
		uint32_t *row = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(canvas->pixels) + y * canvas->pitch);
		std::fill(row, row + canvas->w, color);
	}
}

// Draws src_rect of a surface at (dx, dy) (whole pixels), clipped to the canvas.
void draw_surface(SDL_Surface *canvas, const SDL_Surface *source, const SdkSpans &spans, SDL_Rect src_rect, int dx, int dy)
{
	// Clip against the source and the canvas.
	if (src_rect.x < 0)
	{
		dx -= src_rect.x;
		src_rect.w += src_rect.x;
		src_rect.x = 0;
	}
	if (src_rect.y < 0)
	{
		dy -= src_rect.y;
		src_rect.h += src_rect.y;
		src_rect.y = 0;
	}
	src_rect.w = std::min(src_rect.w, source->w - src_rect.x);
	src_rect.h = std::min(src_rect.h, source->h - src_rect.y);
	int x0 = std::max(dx, 0), y0 = std::max(dy, 0);
	int x1 = std::min(dx + src_rect.w, canvas->w), y1 = std::min(dy + src_rect.h, canvas->h);
	if (x0 >= x1 || y0 >= y1)
		return;
	// Source columns [sx0, sx1) land on canvas columns [x0, x1).
	int sx0 = src_rect.x + (x0 - dx), sx1 = src_rect.x + (x1 - dx);
	for (int y = y0; y < y1; ++y)
	{
		int sy = src_rect.y + (y - dy);
		const uint32_t *srow = reinterpret_cast<const uint32_t *>(static_cast<const uint8_t *>(source->pixels) + sy * source->pitch);
		uint32_t *drow = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(canvas->pixels) + y * canvas->pitch);
		const int shift = dx - src_rect.x;  // canvas column of source column 0
		for (uint32_t i = spans.row_first[sy]; i < spans.row_first[sy + 1]; ++i)
		{
			const SdkSpans::Run &run = spans.runs[i];
			int a = std::max<int>(run.start, sx0), b = std::min<int>(run.end, sx1);
			if (a >= b)
			{
				if (static_cast<int>(run.start) >= sx1)
					break;
				continue;
			}
			if (run.opaque)
				std::memcpy(drow + a + shift, srow + a, static_cast<size_t>(b - a) * 4);
			else
				for (int sx = a; sx < b; ++sx)
					drow[sx + shift] = blend(srow[sx], drow[sx + shift]);
		}
	}
}

// A scaled draw (the layer never asks for one, but the API allows it):
// nearest texel at each pixel centre, blended pixel by pixel.
void draw_scaled(SDL_Surface *canvas, const SDL_Surface *source, SDL_Rect src_rect, SDL_FRect dest)
{
	if (dest.w <= 0 || dest.h <= 0 || src_rect.w <= 0 || src_rect.h <= 0)
		return;
	int x0 = std::max(first_pixel(dest.x), 0), x1 = std::min(first_pixel(dest.x + dest.w), canvas->w);
	int y0 = std::max(first_pixel(dest.y), 0), y1 = std::min(first_pixel(dest.y + dest.h), canvas->h);
	for (int y = y0; y < y1; ++y)
	{
		int sy = src_rect.y + std::min(src_rect.h - 1, static_cast<int>((y + 0.5f - dest.y) * src_rect.h / dest.h));
		if (sy < 0 || sy >= source->h)
			continue;
		const uint32_t *srow = reinterpret_cast<const uint32_t *>(static_cast<const uint8_t *>(source->pixels) + sy * source->pitch);
		uint32_t *drow = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(canvas->pixels) + y * canvas->pitch);
		for (int x = x0; x < x1; ++x)
		{
			int sx = src_rect.x + std::min(src_rect.w - 1, static_cast<int>((x + 0.5f - dest.x) * src_rect.w / dest.w));
			if (sx < 0 || sx >= source->w)
				continue;
			drow[x] = blend(srow[sx], drow[x]);
		}
	}
}
} // namespace

void sdk_composite(SDL_Surface *canvas, const SdkDrawOp &op)
{
	switch (op.kind)
	{
	case SdkDrawOp::CLEAR:
		fill(canvas, op.color);
		return;
	case SdkDrawOp::IMAGE:
	case SdkDrawOp::TEXT:
	{
		const SDL_Surface *source = op.kind == SdkDrawOp::IMAGE ? op.image->surface : op.text->surface;
		if (!source)
			return;
		if (op.dest.w == op.src.w && op.dest.h == op.src.h)
		{
			const SdkSpans &spans = op.kind == SdkDrawOp::IMAGE ? op.image->spans() : *op.text->spans;
			draw_surface(canvas, source, spans, op.src, first_pixel(op.dest.x), first_pixel(op.dest.y));
		}
		else
			draw_scaled(canvas, source, op.src, op.dest);
		return;
	}
	}
}
