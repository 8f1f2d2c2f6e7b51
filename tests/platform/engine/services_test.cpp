/*
 * Checks who owns a service, when it is destroyed and in which order. The destructors of the test
 * types append to a list that outlives every container, so a test clears the list before the part
 * it wants to observe and then compares the whole sequence. The last test does the same for a full
 * world, with flags in place of the list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/services.h"

namespace tamsolo::test {
namespace {

std::vector<std::string>& Gone() {
    static std::vector<std::string> gone;
    return gone;
}

struct Named {
    explicit Named(std::string n = "default") : name(std::move(n)) {}
    ~Named() { Gone().push_back(name); }
    std::string name;
};
// First and Second differ in type alone, which is what gives each a slot of its own.
struct First : Named {
    using Named::Named;
};
struct Second : Named {
    using Named::Named;
};
// Asks for another service while it goes: the late one is made and goes too.
struct Needy {
    explicit Needy(Services& s) : services(s) {}
    ~Needy() {
        services.Get<First>().name = "late";
        Gone().push_back("needy");
    }
    Services& services;
};

TEST(ServicesTest, SlotsOwnOrPointAndGoNewestFirst) {
    Gone().clear();
    {
        Services s;
        s.Emplace<Needy>(s);  // the oldest: it goes last, after the First it asks for
        EXPECT_EQ(s.Find<First>(), nullptr);
        First& made = s.Get<First>();
        EXPECT_EQ(&s.Get<First>(), &made) << "one service per slot";
        EXPECT_EQ(made.name, "default");
        s.Emplace<Second>("second");
        s.Emplace<First>("replaced");  // the first one goes now
        EXPECT_EQ(Gone(), (std::vector<std::string>{"default"}));
        Second outside{"outside"};
        s.Attach<Second>(&outside);  // the owned "second" goes; the slot now points elsewhere
        EXPECT_EQ(s.Find<Second>(), &outside);
        EXPECT_EQ(Gone(), (std::vector<std::string>{"default", "second"}));
        // outside is declared after s and therefore destroyed before it, so the slot lets go of
        // the pointer while it is still valid.
        s.Attach<Second>(nullptr);
        EXPECT_EQ(s.Find<Second>(), nullptr);
        Gone().clear();
        s.Clear();
        // Newest first: "replaced" goes, then Needy. Its destructor asks for First, whose slot is
        // empty by now, so a fresh one is made and renamed "late"; Clear has to pick that one up
        // as well, which is why it comes last.
        EXPECT_EQ(Gone(), (std::vector<std::string>{"replaced", "needy", "late"}));
        EXPECT_EQ(s.Find<First>(), nullptr);
        Gone().clear();
    }
    EXPECT_EQ(Gone(), (std::vector<std::string>{"outside"}))
        << "an attached service is not the slot's to free";
}

TEST(ServicesTest, AScopedServiceGivesTheSlotBackToTheOneBefore) {
    Services s;
    First a{"a"}, b{"b"};
    {
        ScopedService<First> outer(s, &a);
        {
            ScopedService<First> inner(s, &b);
            EXPECT_EQ(s.Find<First>(), &b);
        }
        EXPECT_EQ(s.Find<First>(), &a);
    }
    // The slot was empty before outer, so empty is what it gives back.
    EXPECT_EQ(s.Find<First>(), nullptr);
}

// Reads a service when its object goes: the world's services outlive its objects.
class ServiceReader : public Component {
public:
    static void describe(Type<ServiceReader>&) {}
    ~ServiceReader() override { found = World::Current().services().Find<First>() != nullptr; }
    // Static, because the object that sets it is gone by the time the test reads it.
    static inline bool found = false;
};

struct Watcher {
    ~Watcher() { sawWorld = World::CurrentServices() == services; }
    Services* services = nullptr;
    static inline bool sawWorld = false;
};

TEST_F(EngineTest, ServicesGoAfterTheObjectsAndBeforeTheWorld) {
    RegisterType<ServiceReader>("ServiceReader");
    world().services().Get<First>();
    world().services().Get<Watcher>().services = &world().services();
    world().CreateObject("reader")->AddComponent<ServiceReader>();
    ServiceReader::found = false;
    Watcher::sawWorld = false;
    // Ends the world inside the test, while the flags can still be checked. Both were set to false
    // just before, so a true can only come from the destructors that run here.
    host.reset();
    EXPECT_TRUE(ServiceReader::found) << "a service was gone before the objects";
    EXPECT_TRUE(Watcher::sawWorld) << "the world was gone before its services";
}

}  // namespace
}  // namespace tamsolo::test
