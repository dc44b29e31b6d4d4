#pragma once

#include "sdk/sdk.h"

#include <string>

class World;
class Player;

const int WORLD_WIDTH = 60;
const int WORLD_HEIGHT = 60;
const int VIEW_WIDTH = 672;
const int VIEW_HEIGHT = 480;
const int PANEL_CENTER_X = 736;
const int FRAME_DELAY_COUNT = 500000;

// The name entry screen takes text while the name is shorter than this.
const int MAX_NAME_LENGTH = 16;
// A turn's target before its key is looked up; no cell has this coordinate.
const int NO_TARGET = -100;

// Windows virtual-key codes the game acts on by name.
const int KEY_BACKSPACE = 8;
const int KEY_ENTER = 13;
const int KEY_ESCAPE = 27;

class Run
{
public:
	Run(CL_DisplayWindow &window, CL_ResourceManager &resources);
	~Run();
	Run(const Run &) = delete;
	Run &operator=(const Run &) = delete;

	void main_loop();
	void on_quit();

	void enter_name(CL_ResourceManager *resources);
	void reject_name(CL_ResourceManager *resources);
	void on_key_down(const CL_InputEvent &event, const CL_InputState &state);
	void do_turn(const CL_InputEvent &event);
	void player_action(int x, int y);

	// The frame loop's start-cell scan: the player stands on the start cell.
	void place_player();

	// Read access for tests and tools.
	World *get_world() const { return world; }
	Player *get_player() const { return player; }
	bool is_quit() const { return quit; }
	bool is_name_done() const { return name_done; }
	bool is_entering_name() const { return entering_name; }
	const std::string &get_typed_name() const { return typed_name; }

private:
	World *world;
	CL_ResourceManager *resources;
	Player *player = nullptr;
	bool quit = false;
	bool name_done = false;
	bool entering_name = true;
	std::string typed_name;
	CL_DisplayWindow window;
};
