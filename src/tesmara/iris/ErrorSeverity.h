#pragma once
// The severity of a script log line; `NONE` is plain output.

namespace tesmara::iris {

enum class ErrorSeverity { NONE, WARN, ERROR, FATAL };

}  // namespace tesmara::iris
