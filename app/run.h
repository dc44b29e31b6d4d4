#pragma once

#include "sdk/sdk.h"

class World;
class Player;

const int WORLD_WIDTH = 60;
const int WORLD_HEIGHT = 60;
const int VIEW_WIDTH = 672;
const int VIEW_HEIGHT = 480;
const int PANEL_CENTER_X = 736;
const int FRAME_DELAY_COUNT = 500000;

class Run
{
public:
	Run(CL_DisplayWindow &window, CL_ResourceManager &resources);
	~Run();
	Run(const Run &) = delete;
	Run &operator=(const Run &) = delete;

	void main_loop();
	void on_quit();

private:
	World *world;
	CL_ResourceManager *resources;
	Player *player = nullptr;
	bool quit = false;
	CL_DisplayWindow window;
};
