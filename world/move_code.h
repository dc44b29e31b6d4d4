// The answer of every move check, outdoors and indoors.
#pragma once

const int MOVE_FREE = 0;
const int MOVE_ATTACK = 1;
const int MOVE_ENTER_BUILDING = 2;
const int MOVE_BLOCKED = 4;
const int MOVE_STAIRS_UP = 6;
const int MOVE_STAIRS_DOWN = 7;
const int MOVE_LEAVE_BUILDING = 8;
