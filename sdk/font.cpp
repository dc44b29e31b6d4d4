// System fonts: found by family name through fontconfig, drawn with SDL_ttf.
#include "sdk/sdk_impl.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <system_error>
#include <thread>
#include <strings.h>

namespace
{
// Families that fontconfig stands in for with a metric-compatible font.
struct FamilyAlias
{
	const char *requested;
	const char *installed;
};
const FamilyAlias kAliases[] = {
	{"Courier New", "Liberation Mono"},
	{"Arial", "Liberation Sans"},
	{"Times New Roman", "Liberation Serif"},
};

bool same_family(const std::string &a, const std::string &b)
{
	return strcasecmp(a.c_str(), b.c_str()) == 0;
}

bool acceptable(const std::string &requested, const std::string &found)
{
	if (same_family(requested, found))
		return true;
	for (const FamilyAlias &alias : kAliases)
		if (same_family(requested, alias.requested) && same_family(found, alias.installed))
			return true;
	return false;
}

} // namespace

namespace
{
// Reading fontconfig's configuration and caches takes tens of milliseconds;
// it runs beside the display's start-up and is waited for at the first font.
std::thread &font_config_loader()
{
	static std::thread loader;
	return loader;
}
} // namespace

void sdk_start_font_config()
{
	std::thread &loader = font_config_loader();
	if (loader.joinable())
		return;
	// Under an address-space limit the loader's stack, and its peak beside the
	// display's own, would be what runs out: there it loads here, in sequence.
	const std::string limit = sdk_address_space_note();
	if (limit.empty())
	{
		try
		{
			loader = std::thread([] { FcInit(); });
			return;
		}
		catch (const std::system_error &)
		{
			// No thread to spare: load it here.
		}
	}
	// fontconfig crashes where its allocations fail.
	SdkCrashGuard guard("Can't load the font configuration: fontconfig crashed" +
		(limit.empty() ? std::string() : " (" + limit + ")"));
	FcInit();
}

void sdk_wait_font_config()
{
	std::thread &loader = font_config_loader();
	if (loader.joinable())
		loader.join();
}

SdkFontMatch sdk_find_font(const std::string &family)
{
	sdk_wait_font_config();
	FcPattern *pattern = FcPatternCreate();
	FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.c_str()));
	FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
	FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
	FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
	FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
	FcDefaultSubstitute(pattern);
	FcResult result = FcResultNoMatch;
	FcPattern *match = FcFontMatch(nullptr, pattern, &result);
	FcPatternDestroy(pattern);

	SdkFontMatch found;
	std::string first_family;
	if (match)
	{
		FcChar8 *value = nullptr;
		// A font may carry its family name in several languages.
		for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
		{
			std::string name = reinterpret_cast<const char *>(value);
			if (i == 0)
				first_family = name;
			if (found.family.empty() && acceptable(family, name))
				found.family = name;
		}
		if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch)
			found.file = reinterpret_cast<const char *>(value);
		int index = 0;
		if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch)
			found.index = index;
		FcPatternDestroy(match);
	}
	if (found.family.empty() || found.file.empty())
		throw CL_Exception("Font '" + family + "' is not installed" +
			(first_family.empty() ? std::string() : " (the nearest font is '" + first_family + "')"));
	return found;
}

CL_FontData::~CL_FontData()
{
	if (font)
		TTF_CloseFont(font);
	TTF_Quit();
}

CL_Font_System::CL_Font_System(CL_GraphicContext &, const CL_FontDescription &desc)
{
	if (desc.get_height() <= 0)
		throw CL_Exception("Font '" + desc.get_typeface_name() + "' needs a height above 0");
	SdkFontMatch match = sdk_find_font(desc.get_typeface_name());

	// Each font holds the font library open, whatever the setup objects do.
	if (TTF_Init() != 0)
		throw CL_Exception(std::string("Can't start the font library: ") + TTF_GetError());
	auto font = std::make_shared<CL_FontData>();
	font->family = match.family;
	font->file = match.file;
	font->height = desc.get_height();
	font->serial = sdk_next_serial();
	font->font = TTF_OpenFontIndex(match.file.c_str(), desc.get_height(), match.index);
	if (!font->font)
		throw CL_Exception("Can't open font '" + match.file + "': " + TTF_GetError());

	// The height is the line height: find the largest size whose line fits.
	int low = 1, high = desc.get_height() * 2, best = 1;
	while (low <= high)
	{
		int mid = (low + high) / 2;
		if (TTF_SetFontSize(font->font, mid) == 0 && TTF_FontLineSkip(font->font) <= desc.get_height())
		{
			best = mid;
			low = mid + 1;
		}
		else
			high = mid - 1;
	}
	TTF_SetFontSize(font->font, best);
	data = font;
}

void CL_Font::draw_text(CL_GraphicContext &gc, float x, float y, const CL_String &text, const CL_Colorf &color)
{
	if (!data || gc.is_null())
		return;
	SDL_Color c{to_byte(color.r), to_byte(color.g), to_byte(color.b), to_byte(color.a)};
	std::shared_ptr<SdkText> rendered = gc.window->text_for(*data, text, c);
	if (!rendered || (!rendered->texture && !rendered->surface))
		return;
	// y is the baseline; whole pixels keep the glyphs sharp.
	SdkDrawOp op;
	op.kind = SdkDrawOp::TEXT;
	op.src = SDL_Rect{0, 0, rendered->w, rendered->h};
	op.dest = SDL_FRect{static_cast<float>(std::lround(x)), static_cast<float>(std::lround(y) - TTF_FontAscent(data->font)),
		static_cast<float>(rendered->w), static_cast<float>(rendered->h)};
	op.text = std::move(rendered);
	gc.window->add(std::move(op));
}

CL_Size CL_Font::get_text_size(CL_GraphicContext &, const CL_String &text)
{
	if (!data)
		return CL_Size();
	int w = 0, h = 0;
	if (!text.empty())
		TTF_SizeUTF8(data->font, text.c_str(), &w, &h);
	return CL_Size(w, data->height);
}

CL_String CL_Font::get_family_name() const
{
	return data ? data->family : CL_String();
}

CL_String CL_Font::get_file_name() const
{
	return data ? data->file : CL_String();
}
