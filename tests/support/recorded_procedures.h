#pragma once
// Registered procedures that record each call before running as they are:
// the call appends "NAME@KEY(value,value...)" to the log.

#include <QStringList>
#include <initializer_list>
#include <memory>
#include <utility>

namespace testsupport {

// Each pair is a catalog and a procedure name; a name no area registered
// fails the test.
void gravachamadas(std::initializer_list<std::pair<const char*, const char*>> procedimentos,
                   const std::shared_ptr<QStringList>& log);

}  // namespace testsupport
