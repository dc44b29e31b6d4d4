#include "app/text_services.h"

#include <gtest/gtest.h>

#include <string>

// The fonts need a real window; this runs headless under the offscreen driver.
TEST(Fonts, MadeOnceOnTheFirstCallersContext)
{
	CL_SetupCore setup_core;
	CL_SetupDisplay setup_display;
	CL_DisplayWindowDescription description;
	description.set_title("fonts");
	description.set_size(CL_Size(320, 200), false);
	CL_DisplayWindow window(description);
	CL_GraphicContext gc = window.get_gc();

	Fonts *fonts = Fonts::get_instance(gc);
	ASSERT_NE(nullptr, fonts);
	EXPECT_EQ(fonts, Fonts::get_instance(CL_GraphicContext()));

	CL_Font_System large = fonts->get_large();
	CL_Font_System small = fonts->get_small();
	ASSERT_FALSE(large.is_null());
	ASSERT_FALSE(small.is_null());
	// Both come from one "Courier New" description; where Courier New is not
	// installed its metric twin stands in.
	std::string family = large.get_family_name();
	EXPECT_TRUE(family == "Courier New" || family == "Liberation Mono") << family;
	EXPECT_EQ(family, small.get_family_name());
	EXPECT_EQ(large.get_file_name(), small.get_file_name());

	// A line of text measures the font's height.
	EXPECT_EQ(24, large.get_text_size(gc, "Mg").height);
	EXPECT_EQ(19, small.get_text_size(gc, "Mg").height);
}
