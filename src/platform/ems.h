// Expanded memory: 16 KB pages handed out by handle, and the array helpers of the extents.
#pragma once

#include <map>
#include <vector>

#include "platform/ems_state.h"

struct Platform;


// Whether a manager is present and how many pages are free.
void ExpandedMemoryState(Platform& sys, bool& present, int& freePages);
// Copies count floats into fresh pages; returns the handle, 0 when there is no room.
int SaveArrayToExpanded(Platform& sys, const float* array, int count);
// Copies the saved floats back (at most count of them).
void LoadArrayFromExpanded(Platform& sys, int handle, float* array, int count);
// The saved floats where they are, to be read without a copy (the pages mapped into the
// frame): null, count 0 for an unknown handle.
const float* ExpandedArray(const Platform& sys, int handle, int& count);
// Releases the handle's pages.
void FreeExpanded(Platform& sys, int handle);

// Smallest / largest of the first count elements (count >= 1).
float ArrayMinimum(const float* array, int count);
float ArrayMaximum(const float* array, int count);
