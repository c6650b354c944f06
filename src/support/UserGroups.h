#pragma once

#include <QString>
#include <optional>

// Whether the user running this program belongs to `group` (its own group or a supplementary one);
// nothing where the system has no such groups or does not know the name.
std::optional<bool> UserInGroup(const QString& group);
