/*
 * Keeps two process-wide singletons that are made on first use and never freed. The fonts come in
 * two heights, 24 and 19, built on the first caller's graphic context. The message log is a list
 * held at MESSAGE_LOG_LINES entries, dropping the oldest first. int_to_string formats an int
 * through a string stream for the log and the panel.
 */
#include "app/text_services.h"

#include <sstream>

Fonts *Fonts::instance = nullptr;
MessageLog *MessageLog::instance = nullptr;

Fonts *Fonts::get_instance(CL_GraphicContext gc)
{
	// Later callers share the fonts made on the first caller's context.
	if (!instance)
		instance = new Fonts(gc);
	return instance;
}

Fonts::Fonts(CL_GraphicContext gc) : large_font(), small_font()
{
	CL_FontDescription font_desc;
	font_desc.set_typeface_name("Courier New");
	font_desc.set_height(24);
	large_font = CL_Font_System(gc, font_desc);
	font_desc.set_height(19);
	small_font = CL_Font_System(gc, font_desc);
}

CL_Font_System Fonts::get_large()
{
	return large_font;
}

CL_Font_System Fonts::get_small()
{
	return small_font;
}

// The log starts full of empty lines, so get_line has an answer for every index from the start.
MessageLog::MessageLog() : lines(MESSAGE_LOG_LINES, std::string())
{
}

MessageLog *MessageLog::get_instance()
{
	if (!instance)
		instance = new MessageLog();
	return instance;
}

void MessageLog::add(std::string message)
{
	// Longer messages are cut to their first MESSAGE_MAX_LENGTH bytes.
	if (message.size() > static_cast<size_t>(MESSAGE_MAX_LENGTH))
		lines.push_back(message.substr(0, MESSAGE_MAX_LENGTH));
	else
		lines.push_back(message);
	// The log starts full, so each add drops one entry from the front and the newest stays last.
	while (lines.size() > static_cast<size_t>(MESSAGE_LOG_LINES))
		lines.pop_front();
}

std::string MessageLog::get_line(int index)
{
	// Walks from the front, where index 0 is the oldest line; a negative index or one past the end
	// returns an empty string.
	int position = 0;
	for (std::list<std::string>::iterator it = lines.begin(); it != lines.end(); ++it, ++position)
	{
		if (position == index)
			return *it;
	}
	return std::string();
}

std::list<std::string> MessageLog::get_lines()
{
	return lines;
}

std::string int_to_string(int value)
{
	std::stringstream out;
	out << value;
	std::string s = out.str();
	return s;
}
