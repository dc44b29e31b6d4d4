#pragma once

#include "sdk/sdk.h"

#include <vector>

int program_main(const std::vector<CL_String8> &args);

class Application
{
public:
	Application() {}
	virtual ~Application() {}

	virtual int main(const std::vector<CL_String8> &args);
};
