// Expect: the operators of `expect PATH OP VALUE` and how VALUE is read.
//
//   ==  !=         deep equality; numbers equal at single precision (the
//                  engine's values are floats: 0.97135417 == 0.97135417f)
//   <  <=  >  >=   numbers only
//   ~=             numbers within 0.01 (lists of numbers element by element)
//   has  lacks     a list contains / does not contain VALUE (an object: the key)
//
// VALUE: a number, true, false, null, a "quoted string", a JSON list or
// object ([73, 446]), or else the bare text as a string.
#pragma once

#include <string>
#include <string_view>

#include "platform/headless/Json.h"

namespace tidy::headless {

enum class ExpectOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Near, Has, Lacks };

bool parseExpectOp(std::string_view text, ExpectOp& op);
const char* expectOpName(ExpectOp op);

struct ExpectValue {
    Json value;
    bool bare = false;   // written without quotes and not a number/literal/list
    std::string text;    // as written (quotes removed)
};

// False with a reason when VALUE cannot be read (an unterminated quote or a
// broken list) or does not suit OP (an ordering against a non-number).
bool parseExpectValue(std::string_view text, ExpectOp op, ExpectValue& out, std::string& reason);

// Whether the check holds; `why` explains a failure that is not a plain
// difference of values (a type that does not suit the operator).
bool evaluateExpect(const Json& actual, ExpectOp op, const ExpectValue& expected, std::string& why);

}  // namespace tidy::headless
