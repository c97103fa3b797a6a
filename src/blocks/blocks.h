// Blocks: named groups of lines kept at the top of the line store.
#pragma once

#include <string>
#include <vector>

struct Program;

struct Block {
    std::string name;
    int top = 0, bottom = 0;     // slots of the definition in the line store
};

struct BlockTable {
    std::vector<Block> blocks;
    float BlockAngle = 0.0f;
};
