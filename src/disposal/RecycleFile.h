#pragma once
#include <string>

namespace sweepora {

// Sends what a path list names to the Recycle Bin (the trash). The list holds paths each ended
// by one NUL, the list itself by an empty entry (or its end), as the shell takes it; the caller
// passes one path followed by one NUL. Shows nothing, asks nothing.
// True only when every listed item went to the trash. An item that no trash can take (say, on a
// volume without one) stays where it is: it is never deleted instead. An empty list yields false.
bool RecycleFile(const std::string& pathList);

} // namespace sweepora
