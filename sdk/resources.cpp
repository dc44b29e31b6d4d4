// Resource documents and sprites: the XML is read once, and each sprite's
// frames are decoded once per resource manager, so making a sprite again
// (every frame, for some) never touches the disk.
#include "sdk/sdk_impl.h"

#include <SDL2/SDL_image.h>
#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <sstream>

SdkImage::SdkImage(SDL_Surface *surface) : surface(surface), serial(sdk_next_serial()) {}

SdkImage::~SdkImage()
{
	SDL_FreeSurface(surface);
}

struct SdkResource
{
	pugi::xml_node node;
	std::string file;      // the resource document, as given to load
	std::string base_dir;  // where its image paths start
};

class CL_ResourceManager_Impl
{
public:
	std::vector<std::unique_ptr<pugi::xml_document>> documents;
	std::vector<std::string> files;
	std::map<std::string, SdkResource> resources;
	std::map<std::string, std::shared_ptr<CL_SpriteFrames>> sprites;
	std::map<std::string, std::shared_ptr<SdkImage>> images;  // by path

	std::string file_list() const;
	void add_section(pugi::xml_node section, const std::string &prefix, const std::string &file, const std::string &base_dir);
	std::shared_ptr<CL_SpriteFrames> sprite(const std::string &id);
	std::shared_ptr<SdkImage> image(const std::string &path, const std::string &id, const std::string &file);
};

namespace
{
std::string directory_of(const std::string &path)
{
	std::string::size_type slash = path.find_last_of('/');
	if (slash == std::string::npos)
		return "";
	return path.substr(0, slash + 1);
}

// Reads "x,y" into two ints; false unless it is exactly two integers.
bool parse_pair(const char *text, int &a, int &b)
{
	char rest;
	return std::sscanf(text, " %d , %d %c", &a, &b, &rest) == 2;
}
} // namespace

std::string CL_ResourceManager_Impl::file_list() const
{
	if (files.empty())
		return "no resource file";
	std::string list;
	for (const std::string &f : files)
		list += (list.empty() ? "" : ", ") + f;
	return list;
}

void CL_ResourceManager_Impl::add_section(pugi::xml_node section, const std::string &prefix, const std::string &file,
	const std::string &base_dir)
{
	for (pugi::xml_node child : section.children())
	{
		if (child.type() != pugi::node_element)
			continue;
		std::string name = child.attribute("name").as_string();
		if (std::string(child.name()) == "section")
		{
			add_section(child, prefix + name + "/", file, base_dir);
			continue;
		}
		if (name.empty())
			continue;
		resources[prefix + name] = SdkResource{child, file, base_dir};
	}
}

std::shared_ptr<SdkImage> CL_ResourceManager_Impl::image(const std::string &path, const std::string &id, const std::string &file)
{
	auto found = images.find(path);
	if (found != images.end())
		return found->second;
	SDL_Surface *loaded = IMG_Load(path.c_str());
	if (!loaded)
		throw CL_Exception("Can't read image '" + path + "' of resource '" + id + "' in " + file + ": " + IMG_GetError());
	SDL_Surface *converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
	SDL_FreeSurface(loaded);
	if (!converted)
		throw CL_Exception("Can't convert image '" + path + "' of resource '" + id + "' in " + file + ": " + SDL_GetError());
	auto image = std::make_shared<SdkImage>(converted);
	images[path] = image;
	return image;
}

std::shared_ptr<CL_SpriteFrames> CL_ResourceManager_Impl::sprite(const std::string &id)
{
	auto cached = sprites.find(id);
	if (cached != sprites.end())
		return cached->second;

	auto found = resources.find(id);
	if (found == resources.end())
		throw CL_Exception("Resource '" + id + "' not found in " + file_list());
	const SdkResource &res = found->second;
	if (std::string(res.node.name()) != "sprite")
		throw CL_Exception("Resource '" + id + "' in " + res.file + " is a " + res.node.name() + ", not a sprite");

	auto frames = std::make_shared<CL_SpriteFrames>();
	for (pugi::xml_node image_node : res.node.children("image"))
	{
		std::string file_attr = image_node.attribute("file").as_string();
		if (file_attr.empty())
			throw CL_Exception("An image of sprite '" + id + "' in " + res.file + " names no file");
		std::string path = file_attr[0] == '/' ? file_attr : res.base_dir + file_attr;
		std::shared_ptr<SdkImage> img = image(path, id, res.file);
		int image_w = img->surface->w, image_h = img->surface->h;

		pugi::xml_node grid = image_node.child("grid");
		if (!grid)
		{
			frames->frames.push_back(SdkSpriteFrame{img, SDL_Rect{0, 0, image_w, image_h}});
			continue;
		}
		for (; grid; grid = grid.next_sibling("grid"))
		{
			int x = 0, y = 0, w = 0, h = 0, across = 1, down = 1, space_x = 0, space_y = 0;
			bool ok = parse_pair(grid.attribute("size").as_string(), w, h) && w > 0 && h > 0;
			if (grid.attribute("pos"))
				ok = ok && parse_pair(grid.attribute("pos").value(), x, y);
			if (grid.attribute("array"))
				ok = ok && parse_pair(grid.attribute("array").value(), across, down) && across > 0 && down > 0;
			if (grid.attribute("spacing"))
				ok = ok && parse_pair(grid.attribute("spacing").value(), space_x, space_y);
			if (!ok)
				throw CL_Exception("Bad grid in sprite '" + id + "' in " + res.file +
					" (expected pos=\"x,y\" size=\"w,h\" array=\"across,down\")");
			int right = x + across * w + (across - 1) * space_x;
			int bottom = y + down * h + (down - 1) * space_y;
			if (x < 0 || y < 0 || right > image_w || bottom > image_h)
			{
				std::ostringstream msg;
				msg << "The grid of sprite '" << id << "' in " << res.file << " reaches past its image '" << path
				    << "' (" << image_w << " x " << image_h << ")";
				throw CL_Exception(msg.str());
			}
			for (int row = 0; row < down; ++row)
				for (int col = 0; col < across; ++col)
					frames->frames.push_back(
						SdkSpriteFrame{img, SDL_Rect{x + col * (w + space_x), y + row * (h + space_y), w, h}});
		}
	}
	if (frames->frames.empty())
		throw CL_Exception("Sprite '" + id + "' in " + res.file + " has no image");
	sprites[id] = frames;
	return frames;
}

// ---------------------------------------------------------------- CL_ResourceManager

CL_ResourceManager::CL_ResourceManager() : impl(std::make_shared<CL_ResourceManager_Impl>()) {}

CL_ResourceManager::CL_ResourceManager(const CL_String &filename) : impl(std::make_shared<CL_ResourceManager_Impl>())
{
	load(filename);
}

void CL_ResourceManager::load(const CL_String &filename)
{
	// pugixml would take a directory's size for a file's: check first.
	std::error_code error;
	if (!std::filesystem::is_regular_file(filename, error))
		throw CL_Exception("Can't open resource file '" + filename + "'");
	auto doc = std::make_unique<pugi::xml_document>();
	pugi::xml_parse_result result = doc->load_file(filename.c_str());
	if (result.status == pugi::status_file_not_found || result.status == pugi::status_io_error)
		throw CL_Exception("Can't open resource file '" + filename + "'");
	if (!result)
	{
		std::ostringstream msg;
		msg << "Resource file '" << filename << "' is not a valid XML document: " << result.description()
		    << " at offset " << result.offset;
		throw CL_Exception(msg.str());
	}
	pugi::xml_node root = doc->document_element();
	if (std::string(root.name()) != "resources")
		throw CL_Exception("Resource file '" + filename + "' is not a resource document (its root element is <" +
			root.name() + ">, not <resources>)");
	impl->add_section(root, "", filename, directory_of(filename));
	impl->documents.push_back(std::move(doc));
	impl->files.push_back(filename);
}

bool CL_ResourceManager::resource_exists(const CL_String &resource_id) const
{
	return impl->resources.count(resource_id) != 0;
}

// ---------------------------------------------------------------- CL_Sprite

CL_Sprite::CL_Sprite() {}

CL_Sprite::CL_Sprite(CL_GraphicContext &, const CL_String &resource_id, CL_ResourceManager *resources)
{
	if (!resources)
		throw CL_Exception("Sprite '" + resource_id + "' made without a resource manager");
	frames = resources->impl->sprite(resource_id);
}

void CL_Sprite::set_frame(unsigned int frame)
{
	// A frame past the end shows the last one rather than reading past it.
	int count = get_frame_count();
	current_frame = count == 0 ? 0 : (frame >= static_cast<unsigned int>(count) ? count - 1 : static_cast<int>(frame));
}

void CL_Sprite::set_linear_filter(bool value)
{
	linear_filter = value;
}

int CL_Sprite::get_frame_count() const
{
	return frames ? static_cast<int>(frames->frames.size()) : 0;
}

int CL_Sprite::get_width() const
{
	return frames ? frames->frames[current_frame].rect.w : 0;
}

int CL_Sprite::get_height() const
{
	return frames ? frames->frames[current_frame].rect.h : 0;
}

void CL_Sprite::draw(CL_GraphicContext &gc, float x, float y)
{
	if (!frames || gc.is_null())
		return;
	const SdkSpriteFrame &frame = frames->frames[current_frame];
	SDL_Texture *texture = gc.window->texture_for(*frame.image);
	if (!texture)
		return;
	SDL_SetTextureScaleMode(texture, linear_filter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
	SDL_FRect dest{x, y, static_cast<float>(frame.rect.w), static_cast<float>(frame.rect.h)};
	SDL_RenderCopyF(gc.window->renderer, texture, &frame.rect, &dest);
}
