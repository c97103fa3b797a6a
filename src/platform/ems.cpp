// Emulated expanded memory: a pool of 16 KB pages handed out by handle, one saved array
// a handle, and the array extents helpers.
#include <algorithm>

#include "platform/ems.h"
#include "platform/plandor_assert.h"
#include "platform/platform.h"

namespace {

// Pages that hold count single-precision values; an empty array still takes one page.
int PagesFor(int count)
{
    const long bytes = static_cast<long>(std::max(count, 0)) * static_cast<long>(sizeof(float));
    const long pages = (bytes + ExpandedPageBytes - 1) / ExpandedPageBytes;
    return static_cast<int>(std::max(pages, 1L));
}

}  // namespace

void ExpandedMemoryState(Platform& sys, bool& present, int& freePages)
{
    present = sys.ems.present;
    freePages = sys.ems.present ? sys.ems.freePages : 0;
}

// Refused (0) without a manager or when the free pages do not hold the array; otherwise
// the pages are taken from the free count until FreeExpanded gives them back.
int SaveArrayToExpanded(Platform& sys, const float* array, int count)
{
    ExpandedMemory& ems = sys.ems;
    const int pages = PagesFor(count);
    if (!ems.present || pages > ems.freePages) {
        return 0;
    }
    ExpandedMemory::Allocation allocation;
    allocation.pages = pages;
    if (count > 0) {
        allocation.data.assign(array, array + count);
    }
    const int handle = ems.nextHandle++;
    ems.handles[handle] = std::move(allocation);
    ems.freePages -= pages;
    return handle;
}

// Copies the first min(count, saved) values; an unknown handle leaves the array alone.
void LoadArrayFromExpanded(Platform& sys, int handle, float* array, int count)
{
    const auto found = sys.ems.handles.find(handle);
    if (found == sys.ems.handles.end() || count <= 0) {
        return;
    }
    const std::vector<float>& data = found->second.data;
    const std::size_t copied = std::min(data.size(), static_cast<std::size_t>(count));
    std::copy_n(data.begin(), copied, array);
}

const float* ExpandedArray(const Platform& sys, int handle, int& count)
{
    const auto found = sys.ems.handles.find(handle);
    if (found == sys.ems.handles.end()) {
        count = 0;
        return nullptr;
    }
    count = static_cast<int>(found->second.data.size());
    return found->second.data.data();
}

// An unknown (or already freed) handle is ignored, so pages are never returned twice.
void FreeExpanded(Platform& sys, int handle)
{
    const auto found = sys.ems.handles.find(handle);
    if (found == sys.ems.handles.end()) {
        return;
    }
    sys.ems.freePages += found->second.pages;
    sys.ems.handles.erase(found);
}

float ArrayMinimum(const float* array, int count)
{
    PLANDOR_ASSERT(count >= 1, "the extents of an empty array have no minimum");
    return *std::min_element(array, array + count);
}

float ArrayMaximum(const float* array, int count)
{
    PLANDOR_ASSERT(count >= 1, "the extents of an empty array have no maximum");
    return *std::max_element(array, array + count);
}
