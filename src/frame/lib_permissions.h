#pragma once

namespace kettle {

class Owner;
struct Frame;

// Whether the app may write to external storage. If not, the user is asked, and a grant is announced on the
// bus as "gotStoragePermissionEvent" while the owner lives.
bool check_storage(const Frame& frame, Owner& owner);

}  // namespace kettle
