// Resource documents and sprites: the XML is read once, and each sprite's
// frames are decoded once per resource manager, so making a sprite again
// (every frame, for some) never touches the disk.
#include "sdk/sdk_impl.h"

#include <SDL2/SDL_image.h>
#include <pugixml.hpp>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

SdkImage::SdkImage(SDL_Surface *surface, const std::string &name) : surface(surface), serial(sdk_next_serial()), name(name) {}

const SdkSpans &SdkImage::spans() const
{
	if (!span_cache)
		span_cache = std::make_unique<SdkSpans>(surface);
	return *span_cache;
}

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
	std::set<std::pair<dev_t, ino_t>> loaded;  // the documents' files
	std::map<std::string, SdkResource> resources;
	std::map<std::string, std::shared_ptr<CL_SpriteFrames>> sprites;
	std::map<std::string, std::shared_ptr<SdkImage>> images;  // by path

	std::string file_list() const;
	// Reads every resource of a document into resources; on an error raises
	// CL_Exception and leaves resources as they were.
	void add_document(pugi::xml_node root, const std::string &file, const std::string &base_dir);
	std::shared_ptr<CL_SpriteFrames> sprite(const std::string &id);
	std::shared_ptr<SdkImage> image(const std::string &path, const std::string &id, const std::string &file);
	void add_grid(CL_SpriteFrames &frames, pugi::xml_node grid, const std::shared_ptr<SdkImage> &img,
		const std::string &path, const SdkResource &res);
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

bool is_space(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// One int at text, spaces round it allowed; advances text past it.
bool parse_int(const char *&text, const char *end, int &value)
{
	while (text < end && is_space(*text))
		++text;
	auto [next, error] = std::from_chars(text, end, value);
	if (error != std::errc() || next == text)
		return false;
	text = next;
	while (text < end && is_space(*text))
		++text;
	return true;
}

// The start of a text for a message, cut where it runs long.
std::string shortened(const std::string &text, size_t limit = 80)
{
	return text.size() <= limit ? text : text.substr(0, limit) + "...";
}

std::string frames_phrase(size_t count)
{
	std::ostringstream out;
	if (count == 0)
		out << "no frames";
	else if (count == 1)
		out << "1 frame (frame 0)";
	else
		out << count << " frames (0 to " << count - 1 << ")";
	return out.str();
}
} // namespace

bool sdk_parse_int_pair(const char *text, int &a, int &b)
{
	if (!text)
		return false;
	const char *end = text + std::strlen(text);
	if (!parse_int(text, end, a) || text == end || *text != ',')
		return false;
	++text;
	return parse_int(text, end, b) && text == end;
}

int sdk_open_regular_file(const std::string &path, std::string &why)
{
	// A FIFO or a device is refused before it is opened (opening a FIFO
	// waits for a writer); the descriptor is checked again in case the path
	// changed in between. O_NONBLOCK keeps even that open from waiting.
	struct stat before;
	if (::stat(path.c_str(), &before) != 0)
	{
		why = std::strerror(errno);
		return -1;
	}
	if (!S_ISREG(before.st_mode))
	{
		why = "it is not a regular file";
		return -1;
	}
	int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
	if (fd < 0)
	{
		why = std::strerror(errno);
		return -1;
	}
	struct stat after;
	if (::fstat(fd, &after) != 0 || !S_ISREG(after.st_mode))
	{
		::close(fd);
		why = "it is not a regular file";
		return -1;
	}
	int flags = ::fcntl(fd, F_GETFL);
	if (flags >= 0)
		::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
	return fd;
}

SDL_RWops *sdk_read_regular_file(const std::string &path, std::string &why)
{
	int fd = sdk_open_regular_file(path, why);
	if (fd < 0)
		return nullptr;
	FILE *stream = ::fdopen(fd, "rb");
	if (!stream)
	{
		why = std::strerror(errno);
		::close(fd);
		return nullptr;
	}
	SDL_RWops *rw = SDL_RWFromFP(stream, SDL_TRUE);
	if (!rw)
	{
		why = SDL_GetError();
		std::fclose(stream);
	}
	return rw;
}

std::string CL_ResourceManager_Impl::file_list() const
{
	if (files.empty())
		return "no resource file";
	std::string list;
	for (const std::string &f : files)
		list += (list.empty() ? "" : ", ") + f;
	return list;
}

void CL_ResourceManager_Impl::add_document(pugi::xml_node root, const std::string &file, const std::string &base_dir)
{
	// Sections are walked with a stack of their own rather than by recursion,
	// and one path string grows and shrinks with the walk, so neither deep
	// nesting nor long names cost the machine's stack or quadratic copies.
	struct Level
	{
		pugi::xml_node next;  // the next child to visit
		size_t path_length;   // the length of the path of this level's section
	};
	std::map<std::string, SdkResource> added;
	std::string path;
	std::vector<Level> stack{Level{root.first_child(), 0}};
	while (!stack.empty())
	{
		Level &level = stack.back();
		if (!level.next)
		{
			stack.pop_back();
			if (!stack.empty())
				path.resize(stack.back().path_length);
			continue;
		}
		pugi::xml_node child = level.next;
		level.next = child.next_sibling();
		if (child.type() != pugi::node_element)
			continue;
		std::string name = child.attribute("name").as_string();
		bool section = std::string(child.name()) == "section";
		if (!section && name.empty())
			continue;
		if (path.size() + name.size() + 1 > SDK_MAX_ID_LENGTH)
			throw CL_Exception("Resource file '" + file + "' has a resource id longer than " +
				std::to_string(SDK_MAX_ID_LENGTH) + " characters ('" + shortened(path + name) + "')");
		if (section)
		{
			if (stack.size() > static_cast<size_t>(SDK_MAX_SECTION_DEPTH))
				throw CL_Exception("Resource file '" + file + "' has sections nested deeper than " +
					std::to_string(SDK_MAX_SECTION_DEPTH) + " levels (at '" + shortened(path + name) + "')");
			path += name;
			path += '/';
			stack.push_back(Level{child.first_child(), path.size()});
			continue;
		}
		std::string id = path + name;
		if (added.count(id))
			throw CL_Exception("Resource id '" + id + "' is defined twice in resource file '" + file + "'");
		auto earlier = resources.find(id);
		if (earlier != resources.end())
			throw CL_Exception("Resource id '" + id + "' of resource file '" + file + "' is already defined in '" +
				earlier->second.file + "'");
		added.emplace(std::move(id), SdkResource{child, file, base_dir});
	}
	resources.merge(added);
}

std::shared_ptr<SdkImage> CL_ResourceManager_Impl::image(const std::string &path, const std::string &id, const std::string &file)
{
	auto found = images.find(path);
	if (found != images.end())
		return found->second;
	std::string why;
	SDL_RWops *stream = sdk_read_regular_file(path, why);
	if (!stream)
		throw CL_Exception("Can't read image '" + path + "' of resource '" + id + "' in " + file + ": " + why);
	// The type comes from the name where the contents don't tell (TGA).
	std::string::size_type dot = path.find_last_of("./");
	std::string type = dot != std::string::npos && path[dot] == '.' ? path.substr(dot + 1) : "";
	SDL_Surface *loaded = IMG_LoadTyped_RW(stream, 1, type.empty() ? nullptr : type.c_str());
	if (!loaded)
		throw CL_Exception("Can't read image '" + path + "' of resource '" + id + "' in " + file + ": " + IMG_GetError());
	SDL_Surface *converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
	SDL_FreeSurface(loaded);
	if (!converted)
		throw CL_Exception("Can't convert image '" + path + "' of resource '" + id + "' in " + file + ": " + SDL_GetError());
	auto image = std::make_shared<SdkImage>(converted, path);
	images[path] = image;
	return image;
}

void CL_ResourceManager_Impl::add_grid(CL_SpriteFrames &frames, pugi::xml_node grid, const std::shared_ptr<SdkImage> &img,
	const std::string &path, const SdkResource &res)
{
	const std::string where = "The grid of sprite '" + frames.id + "' in " + res.file;
	// Each attribute: two whole numbers, each at least its minimum.
	auto read = [&](const char *attribute, const char *form, int minimum, bool required, int &a, int &b) {
		pugi::xml_attribute attr = grid.attribute(attribute);
		if (!attr)
		{
			if (required)
				throw CL_Exception(where + " has no " + attribute + " (expected " + attribute + "=\"" + form + "\")");
			return;
		}
		if (!sdk_parse_int_pair(attr.value(), a, b) || a < minimum || b < minimum)
			throw CL_Exception(where + " has a bad " + attribute + " \"" + shortened(attr.value()) + "\" (expected " +
				attribute + "=\"" + form + "\", two whole numbers of at least " + std::to_string(minimum) + ")");
	};
	int x = 0, y = 0, w = 0, h = 0, across = 1, down = 1, space_x = 0, space_y = 0;
	read("size", "w,h", 1, true, w, h);
	read("pos", "x,y", 0, false, x, y);
	read("array", "across,down", 1, false, across, down);
	read("spacing", "x,y", 0, false, space_x, space_y);

	// Every number is now in 0..INT_MAX, so the sums below fit in 64 bits.
	const uint64_t image_w = static_cast<uint64_t>(img->surface->w), image_h = static_cast<uint64_t>(img->surface->h);
	uint64_t right = uint64_t(x) + uint64_t(across) * uint64_t(w) + uint64_t(across - 1) * uint64_t(space_x);
	uint64_t bottom = uint64_t(y) + uint64_t(down) * uint64_t(h) + uint64_t(down - 1) * uint64_t(space_y);
	if (right > image_w || bottom > image_h)
	{
		std::ostringstream msg;
		msg << where << " reaches past its image '" << path << "' (" << image_w << " x " << image_h << "): it needs "
		    << right << " x " << bottom;
		throw CL_Exception(msg.str());
	}
	// Each frame has at least one pixel of the image, so across * down is at
	// most the image's pixel count.
	uint64_t count = uint64_t(across) * uint64_t(down);
	if (frames.frames.size() + count > SDK_MAX_SPRITE_FRAMES)
		throw CL_Exception("Sprite '" + frames.id + "' in " + res.file + " has more than " +
			std::to_string(SDK_MAX_SPRITE_FRAMES) + " frames");
	for (int row = 0; row < down; ++row)
		for (int col = 0; col < across; ++col)
			frames.frames.push_back(SdkSpriteFrame{img,
				SDL_Rect{static_cast<int>(x + int64_t(col) * (int64_t(w) + space_x)),
					static_cast<int>(y + int64_t(row) * (int64_t(h) + space_y)), w, h}});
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
	frames->id = id;
	frames->file = res.file;
	for (pugi::xml_node image_node : res.node.children("image"))
	{
		std::string file_attr = image_node.attribute("file").as_string();
		if (file_attr.empty())
			throw CL_Exception("An image of sprite '" + id + "' in " + res.file + " names no file");
		std::string path = file_attr[0] == '/' ? file_attr : res.base_dir + file_attr;
		std::shared_ptr<SdkImage> img = image(path, id, res.file);

		pugi::xml_node grid = image_node.child("grid");
		if (!grid)
		{
			if (frames->frames.size() >= SDK_MAX_SPRITE_FRAMES)
				throw CL_Exception("Sprite '" + id + "' in " + res.file + " has more than " +
					std::to_string(SDK_MAX_SPRITE_FRAMES) + " frames");
			frames->frames.push_back(SdkSpriteFrame{img, SDL_Rect{0, 0, img->surface->w, img->surface->h}});
			continue;
		}
		for (; grid; grid = grid.next_sibling("grid"))
			add_grid(*frames, grid, img, path, res);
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
	std::string why;
	int fd = sdk_open_regular_file(filename, why);
	if (fd < 0)
		throw CL_Exception("Can't open resource file '" + filename + "': " + why);
	// A document already loaded (under whatever path) is not read again: its
	// ids would all be defined twice.
	struct stat identity;
	if (::fstat(fd, &identity) != 0)
	{
		why = std::strerror(errno);
		::close(fd);
		throw CL_Exception("Can't open resource file '" + filename + "': " + why);
	}
	if (impl->loaded.count({identity.st_dev, identity.st_ino}))
	{
		::close(fd);
		return;
	}
	std::string contents;
	char buffer[65536];
	for (;;)
	{
		ssize_t got = ::read(fd, buffer, sizeof buffer);
		if (got < 0 && errno == EINTR)
			continue;
		if (got < 0)
		{
			why = std::strerror(errno);
			::close(fd);
			throw CL_Exception("Can't read resource file '" + filename + "': " + why);
		}
		if (got == 0)
			break;
		contents.append(buffer, static_cast<size_t>(got));
		if (contents.size() > SDK_MAX_DOCUMENT_SIZE)
		{
			::close(fd);
			throw CL_Exception("Resource file '" + filename + "' is larger than " +
				std::to_string(SDK_MAX_DOCUMENT_SIZE >> 20) + " MiB");
		}
	}
	::close(fd);

	auto doc = std::make_unique<pugi::xml_document>();
	pugi::xml_parse_result result = doc->load_buffer(contents.data(), contents.size());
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
			shortened(root.name()) + ">, not <resources>)");
	impl->add_document(root, filename, directory_of(filename));
	impl->documents.push_back(std::move(doc));
	impl->files.push_back(filename);
	impl->loaded.insert({identity.st_dev, identity.st_ino});
}

bool CL_ResourceManager::resource_exists(const CL_String &resource_id) const
{
	return impl->resources.count(resource_id) != 0;
}

std::vector<CL_String> CL_ResourceManager::get_resource_names() const
{
	std::vector<CL_String> names;
	names.reserve(impl->resources.size());
	for (const auto &entry : impl->resources)
		names.push_back(entry.first);
	return names;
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
	// A frame the sprite does not have is an error of the resource file (too
	// few frames) or of the caller: never a wrong picture in silence.
	size_t count = frames ? frames->frames.size() : 0;
	if (frame >= count)
	{
		std::ostringstream msg;
		if (frames)
			msg << "Sprite '" << frames->id << "' in " << frames->file << " has no frame " << frame << ": it has "
			    << frames_phrase(count);
		else
			msg << "A sprite made from no resource has no frame " << frame;
		throw CL_Exception(msg.str());
	}
	current_frame = static_cast<int>(frame);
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
	// The window keeps the images it has checked; the first draw of an image
	// it cannot take raises here, naming the image.
	gc.window->check_drawable(*frame.image);
	SdkDrawOp op;
	op.kind = SdkDrawOp::IMAGE;
	op.linear = linear_filter;
	op.src = frame.rect;
	op.dest = SDL_FRect{x, y, static_cast<float>(frame.rect.w), static_cast<float>(frame.rect.h)};
	op.image = frame.image;
	gc.window->add(std::move(op));
}
