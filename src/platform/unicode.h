// Unicode simple case mapping of single code points, from the system's
// character tables.
#ifndef FERROLO_PLATFORM_UNICODE_H_
#define FERROLO_PLATFORM_UNICODE_H_

namespace ferrolo::platform {

char32_t ToUpperRune(char32_t c);
char32_t ToLowerRune(char32_t c);

}  // namespace ferrolo::platform

#endif  // FERROLO_PLATFORM_UNICODE_H_
