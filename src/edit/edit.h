// Editing: object and window operations.
#pragma once

struct Program;
