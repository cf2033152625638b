/*
 * Binds one counted implementation to two interfaces and checks that an object makes it once and
 * destroys it with the last interface pointer. The factory has to be registered before the class
 * is declared, and the class declared before an object is made.
 */
#include "headless/objects/object_model.h"

#include "support/host_test.h"

namespace {

struct IFirst : ITWUnknown {
  static constexpr InterfaceID kIID{0x7E571};
};
struct ISecond : IFirst {
  static constexpr InterfaceID kIID{0x7E572};
};

struct Counted final : CTWUnknown<ISecond> {
  static constexpr ImplementationID kID{0x7E571};
  static inline int alive = 0;

  explicit Counted(ITWUnknown& object) : CTWUnknown(object) { ++alive; }
  ~Counted() override { --alive; }
};

using ObjectModel = test::HostTest;

TEST_F(ObjectModel, AnObjectHasEachImplementationOnceAndLivesWhileAnyInterfaceIsHeld) {
  constexpr ClassID kClass{0x7E571};
  const ClassResource resource{kClass, {Bind<IFirst, Counted>(), Bind<ISecond, Counted>()}};
  auto& model = host::Service<headless::ObjectModel>();
  EXPECT_FALSE(model.DeclareClass(resource)) << "it has no factory yet";
  ASSERT_TRUE(model.RegisterFactory(FactoryFor<Counted>()));
  EXPECT_FALSE(model.RegisterFactory(FactoryFor<Counted>()));
  ASSERT_TRUE(model.DeclareClass(resource));

  // The IFirst pointer is a temporary that ends with this statement, so second alone then keeps
  // the object alive.
  auto second = Query<ISecond>(host::CreateObject<IFirst>(kClass));
  EXPECT_EQ(Counted::alive, 1);
  EXPECT_EQ(model.GetClass(*second), kClass);
  EXPECT_FALSE(Query<ISession>(second));
  second = nullptr;
  EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
