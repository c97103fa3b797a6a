// The state of blocks: the loaded block definitions and the block angle.
#pragma once

#include <string>
#include <vector>

struct Block {
    std::string name;
    int top = 0, bottom = 0;     // slots of the definition in the line store
};

struct BlockTable {
    std::vector<Block> blocks;   // block k (1..BlocksLoaded) is blocks[k - 1]
    float BlockAngle = 0.0f;     // degrees, for BP
    std::string SaveChoice;      // the block BS writes, between its choice and its name
};
