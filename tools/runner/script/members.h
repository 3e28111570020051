// The members that a host script can call, as the host sees them through the
// automation interfaces of the two public classes: names, parameters with
// their kinds in interface order, and results.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brevantor::script {

enum class ClassKind { Solucao, Result };

enum class ParamKind {
  VariantRef,  // a variant by reference
  ObjectRef,   // an object by reference, possibly to no object
  TextValue,   // a text by value
};

struct Param {
  std::string name;
  ParamKind kind;
};

// A method of Solucao.
struct Method {
  std::string name;
  std::vector<Param> params;
  bool returns_bool;
};

// A property of Result: a put takes the value by reference, a get returns it.
struct ResultProperty {
  enum class Type { Text, Int32 };
  std::string name;
  std::string put_param;
  Type type;
};

// The 35 members of Solucao in interface order.
const std::vector<Method>& SolucaoMethods();
const std::vector<ResultProperty>& ResultProperties();

// Looks a member up by name as the host does, without regard to letter
// case; nullptr when there is none.
const Method* FindSolucaoMethod(std::string_view name);
const ResultProperty* FindResultProperty(std::string_view name);

// The class named in a "new" line, matched exactly.
bool ParseClassName(std::string_view name, ClassKind& kind);
std::string ClassName(ClassKind kind);

}  // namespace brevantor::script
