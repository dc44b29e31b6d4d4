// Fonts, the message log and number formatting: the services behind every text.
#pragma once

#include "sdk/sdk.h"

#include <list>
#include <string>

const int MESSAGE_LOG_LINES = 6;
const int MESSAGE_MAX_LENGTH = 80;

class Fonts
{
public:
	// The constructor is private, so get_instance is the only way to reach a Fonts; it takes the
	// graphic context the fonts are made for, and instance holds the shared object.
	static Fonts *get_instance(CL_GraphicContext gc);

	CL_Font_System get_large();
	CL_Font_System get_small();

private:
	explicit Fonts(CL_GraphicContext gc);

	static Fonts *instance;
	CL_Font_System large_font;
	CL_Font_System small_font;
};

class MessageLog
{
public:
	MessageLog();

	static MessageLog *get_instance();

	void add(std::string message);
	std::string get_line(int index);
	std::list<std::string> get_lines();

private:
	static MessageLog *instance;
	std::list<std::string> lines;
};

std::string int_to_string(int value);
