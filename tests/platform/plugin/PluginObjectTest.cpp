/*
 * Calls methods by class and method name through PluginObject and checks what the registered class
 * sees. ProbeClass builds a class whose create and "say" functions write to a Probe owned by the
 * test, and ScopedPluginClass keeps it registered for one scope. The class refers to its Probe
 * without owning it, so each test declares the Probe first, then the registration, then the
 * objects, and C++ destroys them in reverse.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/plugin/PluginObject.h"
#include "platform/plugin/PluginRegistry.h"

using namespace Vesk::Plugin;

namespace {

// A class that counts its objects and records what its methods were given.
struct Probe {
  int created = 0, released = 0;
  std::vector<std::string> calls;
};

struct ProbeInstance : PluginInstance {
  explicit ProbeInstance(Probe& p) : probe(p) { ++probe.created; }
  ~ProbeInstance() override { ++probe.released; }
  Probe& probe;
};

PluginClass ProbeClass(Probe& p) {
  PluginClass c;
  c.name = "test.Probe";
  c.create = [&p] { return std::make_unique<ProbeInstance>(p); };
  c.methods.push_back({"say",
                       {PluginType::kString, PluginType::kInt},
                       [](PluginInstance& self, const PluginArgs& a) {
                         // The cast holds because create above makes nothing but ProbeInstance for
                         // this class.
                         static_cast<ProbeInstance&>(self).probe.calls.push_back(
                             StringArg(a, 0) + "/" + std::to_string(IntArg(a, 1)));
                       }});
  c.methods.push_back({"fail", {}, [](PluginInstance&, const PluginArgs&) {
                         throw PluginError("the platform said no");
                       }});
  return c;
}

TEST(PluginObject, EachUseIsOneObjectThatRunsItsCallsAndIsReleased) {
  Probe p;
  ScopedPluginClass cls(ProbeClass(p));
  {
    PluginObject o("test.Probe");
    EXPECT_TRUE(o.Call("say", {std::string("a"), 1}));
    EXPECT_TRUE(o.Call("say", {std::string("b"), 2}));
    EXPECT_EQ(p.created, 1);
    EXPECT_EQ(p.released, 0);
  }
  EXPECT_EQ(p.released, 1);
  EXPECT_EQ(p.calls, (std::vector<std::string>{"a/1", "b/2"}));
}

TEST(PluginObject, AFaultyCallIsOneLoggedErrorAndRunsNothing) {
  Probe p;
  ScopedPluginClass cls(ProbeClass(p));
  // In the fourth row both arguments have the wrong type, yet one error naming the first is
  // expected; messages count arguments from 1.
  const struct {
    const char* className;
    const char* method;
    PluginArgs args;
    const char* logged;
  } cases[] = {
      {"test.Missing", "say", {std::string("a"), 1}, "no class test.Missing"},
      {"test.Probe", "shout", {}, "has no method shout"},
      {"test.Probe", "say", {std::string("a")}, "takes 2 arguments, given 1"},
      {"test.Probe", "say", {1, std::string("a")}, "argument 1 must be string, given int"},
      {"test.Probe", "fail", {}, "failed: the platform said no"},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    {
      // The inner block releases the object while the log is still captured, so an error logged on
      // release would break the count of one.
      PluginObject o(c.className);
      EXPECT_FALSE(o.Call(c.method, c.args)) << c.logged;
    }
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    EXPECT_EQ(log.Lines().size(), 1u) << c.logged;
  }
  EXPECT_TRUE(p.calls.empty());
  EXPECT_EQ(p.created, p.released) << "every object was released, failed or not";
}

TEST(PluginObject, AScopedClassPutsBackTheOneItReplaced) {
  Probe outer, inner;
  ScopedPluginClass a(ProbeClass(outer));
  {
    ScopedPluginClass b(ProbeClass(inner));
    // Made while b is registered, so it reaches inner; it is also destroyed before b puts outer's
    // class back.
    PluginObject o("test.Probe");
    EXPECT_TRUE(o.Call("say", {std::string("x"), 0}));
  }
  PluginObject o("test.Probe");
  EXPECT_TRUE(o.Call("say", {std::string("y"), 0}));
  EXPECT_EQ(inner.calls, std::vector<std::string>{"x/0"});
  EXPECT_EQ(outer.calls, std::vector<std::string>{"y/0"});
}

}  // namespace
