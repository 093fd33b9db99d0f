#include "disposal/RecycleFile.h"

#include "platform/Trash.h"

namespace sweepora {

bool RecycleFile(const std::string& pathList) {
    TrashPass pass; // the items of one list often share a folder and a trash
    bool any = false;
    bool all = true;
    size_t start = 0;
    while (start < pathList.size()) {
        size_t end = pathList.find('\0', start);
        if (end == std::string::npos)
            end = pathList.size();
        if (end == start)
            break; // the empty entry that ends the list
        any = true;
        all = pass.Move(pathList.substr(start, end - start)) && all;
        start = end + 1;
    }
    return any && all;
}

} // namespace sweepora
