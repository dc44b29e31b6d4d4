#pragma once

#include "sdk/sdk.h"

#include <vector>

int program_main(const std::vector<CL_String8> &args);

// Debug self test, not called by the game: times whole-world generation at
// four sizes, with the sprites loaded from "ostrivale.xml" in the working
// directory, or through the given resource manager.
void test_world_sizes(CL_GraphicContext gc);
void test_world_sizes(CL_GraphicContext gc, CL_ResourceManager *resources);

class Application
{
public:
	Application() {}
	virtual ~Application() {}

	virtual int main(const std::vector<CL_String8> &args);
};
