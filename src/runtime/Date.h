#pragma once
// A moment in time: milliseconds since 1970 (UTC). Its text form is the
// local date and time "YYYY-MM-DD HH:MM:SS".

#include <string>
#include <string_view>

#include "runtime/Object.h"

namespace runtime {

class Date : public Object {
  RUNTIME_OBJECT(Date)
 public:
  void construct(double milliseconds = 0) { time_ = milliseconds; }

  double getTime() const { return time_; }
  std::string toString() const override;

  // Reads the local-time text form; throws runtime::Error "Invalid date format".
  static Ref<Date> fromString(std::string_view text);

 private:
  double time_ = 0;
};

Ref<Date> makeDate(double milliseconds);

}  // namespace runtime
