// The wardrobe's outfit changes on small scenes: a player capsule walking into wardrobe volumes,
// the real level flow controller holding the level index, and figures wearing named materials.
#include <gtest/gtest.h>

#include "economy/in_app_purchase.h"
#include "level_flow/game_manager.h"
#include "platform/ui/button.h"
#include "platform/visual/figure.h"
#include "support/world_fixture.h"
#include "wardrobe/change_clothes.h"
#include "wardrobe/change_uniform.h"
#include "wardrobe/my_player.h"
#include "wardrobe/player_texture.h"

namespace fd {
namespace {

// Wardrobe volumes from wardrobe() reach one unit from the origin in x and z, so thirty units
// along x is well outside and the origin is inside.
constexpr Vec3 kAway{30, 0, 0};
constexpr Vec3 kAtWardrobe{0, 0, 0};

class WardrobeTest : public WorldFixture {
protected:
    // InAppPurchase::ID is static and picks the character to dress, so it is reset on both sides
    // of each test. A test that sets it to 1 would otherwise leave the next one dressing the
    // second character.
    WardrobeTest() { InAppPurchase::ID = 0; }
    ~WardrobeTest() override { InAppPurchase::ID = 0; }

    GameObject& player(const char* tag, Vec3 at) { return body("Player", tag, at); }
    // The box is centred one unit up with size two, so it spans y 0 to 2 and stands on the floor
    // around kAtWardrobe. The tag decides who reacts: MyPlayer looks for "Cloth", while zones are
    // left "Untagged".
    GameObject& wardrobe(const char* tag) {
        GameObject& o = object("Wardrobe", true, kAtWardrobe);
        o.setTag(tag);
        auto* box = o.add<BoxVolume>();
        box->isTrigger = true;
        box->size = {2, 2, 2};
        box->center = {0, 1, 0};
        return o;
    }
    Figure* figure(const char* name, const char* material) {
        auto* f = object(name).add<Figure>();
        f->material = material;
        return f;
    }
    // Looks up a root object by path and gives null when there is none. Inactive objects must be
    // found too, since litMarker() asks unlit markers for their state.
    GameObject* named(const std::string& name) const { return world.find("/" + name); }
    bool exists(const char* name) const { return named(name) != nullptr; }
};

// ---- MyPlayer: the character's own trigger at an object tagged "Cloth" --------------------------

class MyPlayerTest : public WardrobeTest {
protected:
    // Creates one complete scene with the player starting outside the wardrobe. The closing frames
    // let the new components start before a test moves anything.
    void build(int level) {
        GameObject& gmObject = object("GameManager", false);
        gm = gmObject.add<GameManager>();
        gm->Level = level;
        GameObject& p = player("Player", kAway);
        mine = p.add<MyPlayer>();
        mine->GM = gm;
        meshes[0] = figure("Body0", "Home0");
        meshes[1] = figure("Body1", "Home1");
        // Rows follow InAppPurchase::ID and materials follow the outfit number: 0 is Home, 1
        // Uniform, 2 Sports. ChangeClothes(2) with ID 1 therefore gives "Sports1".
        mine->PC = {{meshes[0]->object(), {"Home0", "Uniform0", "Sports0"}},
                    {meshes[1]->object(), {"Home1", "Uniform1", "Sports1"}}};
        button = &object("ClothButton", false);
        mine->ClothButton = *button;
        effect = &object("Particle", false);
        mine->particle = *effect;
        // The first entry spells out std::pair so that the list's element type can be deduced. The
        // bare braces after it convert to that type, which requires all four marker fields to
        // share one type.
        for (auto [field, name] : {std::pair{&MyPlayer::next0, "next0"},
                                   {&MyPlayer::next9, "next9"},
                                   {&MyPlayer::next11, "next11"},
                                   {&MyPlayer::next14, "next14"}})
            mine->*field = object(name, false);
        wardrobe("Cloth");
        frames(2);
    }
    // Setting the position alone reports nothing; the frames afterwards give the trigger enter or
    // exit time to reach the component.
    void walkTo(Vec3 at) {
        mine->object().setPosition(at);
        frames(3);
    }
    // Joins the names of all active markers, so a comparison with one name also fails when a
    // second marker is lit, as in "next0next9", or when none is.
    std::string litMarker() const {
        std::string lit;
        for (const char* name : {"next0", "next9", "next11", "next14"})
            if (named(name)->activeSelf()) lit += name;
        return lit;
    }

    // build() assigns these pointers afresh, so a test that calls clear() must build again before
    // using them.
    GameManager* gm = nullptr;
    MyPlayer* mine = nullptr;
    Figure* meshes[2] = {};
    GameObject* button = nullptr;
    GameObject* effect = nullptr;
};

// Levels 3, 9 and 11 each have their own marker; 0, 5 and 14 show that other levels fall back to
// the Home outfit and next14.
TEST_F(MyPlayerTest, LevelPicksTheOutfitAndTheMarker) {
    struct Case {
        int level;
        const char* material;
        const char* marker;
    };
    for (const Case& c :
         {Case{3, "Uniform0", "next0"}, Case{9, "Home0", "next9"}, Case{11, "Sports0", "next11"},
          Case{5, "Home0", "next14"}, Case{14, "Home0", "next14"}, Case{0, "Home0", "next14"}}) {
        SCOPED_TRACE(c.level);
        build(c.level);
        // The figure starts in "Home0", which is also the expected result for several levels. A
        // placeholder name makes a real change to Home0 visible.
        meshes[0]->material = "none yet";
        walkTo(kAtWardrobe);
        ASSERT_TRUE(button->activeSelf());
        mine->ChangingCloth();
        frames(1);
        EXPECT_FALSE(button->activeSelf()) << "the button hides at the press";
        EXPECT_TRUE(effect->activeSelf());
        EXPECT_EQ(meshes[0]->material, "none yet") << "the outfit waits for the effect";
        // This checks the stage between the two delays: the outfit and marker have changed by now,
        // but the wardrobe is still there. Half a second later the effect and the wardrobe are
        // both gone.
        run(1.1f);
        EXPECT_EQ(meshes[0]->material, c.material);
        EXPECT_EQ(meshes[1]->material, "Home1") << "the other character keeps its clothes";
        EXPECT_EQ(litMarker(), c.marker);
        EXPECT_TRUE(exists("Wardrobe"));
        run(0.5f);
        EXPECT_FALSE(effect->activeSelf());
        EXPECT_FALSE(exists("Wardrobe"));
        clear();
    }
}

TEST_F(MyPlayerTest, WardrobeStopsOfferingTheButtonOnceUsed) {
    build(3);
    walkTo(kAtWardrobe);
    mine->ChangingCloth();
    // Standing on in the wardrobe while the change plays must not bring the button back.
    run(1.2f);
    EXPECT_FALSE(button->activeSelf());
    // The wardrobe object still exists at this point, so it is its disabled volume that stops a
    // player standing inside from being offered the button.
    EXPECT_FALSE(named("Wardrobe")->get<BoxVolume>()->isEnabled());
}

TEST_F(MyPlayerTest, LeavingHidesTheButtonAndComingBackShowsIt) {
    build(9);
    walkTo(kAtWardrobe);
    EXPECT_TRUE(button->activeSelf());
    walkTo(kAway);
    EXPECT_FALSE(button->activeSelf());
    walkTo(kAtWardrobe);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(mine->temp.get(), named("Wardrobe"));
}

// Calls ChangeClothes directly, with no button, effect or delay, to test only the choice of row by
// ID and of material by outfit number.
TEST_F(MyPlayerTest, SecondCharacterWearsItsOwnOutfit) {
    build(11);
    InAppPurchase::ID = 1;
    mine->ChangeClothes(2);
    EXPECT_EQ(meshes[1]->material, "Sports1");
    EXPECT_EQ(meshes[0]->material, "Home0");
    // An outfit number the character has no material for leaves it dressed as it was.
    mine->ChangeClothes(3);
    // Valid numbers here are 0 to 2, so 3 and -1 probe just past each end. The earlier "Sports1"
    // must survive both calls.
    mine->ChangeClothes(-1);
    EXPECT_EQ(meshes[1]->material, "Sports1");
}

// ---- ChangeUniform zones and the ChangeClothes button ------------------------------------------

class ZoneTest : public WardrobeTest {
protected:
    // The zone carries the outfit number and the next marker, and hands them to the ChangeClothes
    // on the button when a body with its Tag enters. bodyTag lets a test send in someone the zone
    // should ignore.
    void build(const char* bodyTag) {
        GameObject& z = wardrobe("Untagged");
        z.setName("Zone");
        zone = z.add<ChangeUniform>();
        zone->Tag = "Player";
        zone->UniformNumber = 1;
        next = &object("NextMarker", false);
        zone->Next = *next;
        button = &object("ClothButton", false);
        pressable = button->add<Button>();
        clothes = button->add<ChangeClothes>();
        zone->ClothButton = *button;
        meshes[0] = figure("Body0", "Home0");
        meshes[1] = figure("Body1", "Home1");
        effects[0] = &object("Effect0", false);
        effects[1] = &object("Effect1", false);
        // Each row holds a figure, its materials indexed by UniformPick, and that character's own
        // effect. Row order follows InAppPurchase::ID.
        clothes->CTC = {{meshes[0]->object(), {"Home0", "Uniform0"}, *effects[0]},
                        {meshes[1]->object(), {"Home1", "Uniform1"}, *effects[1]}};
        body = &player(bodyTag, kAway);
        frames(2);
    }
    void walkTo(Vec3 at) {
        body->setPosition(at);
        frames(3);
    }

    ChangeUniform* zone = nullptr;
    ChangeClothes* clothes = nullptr;
    Button* pressable = nullptr;
    GameObject* next = nullptr;
    GameObject* button = nullptr;
    // This field hides the fixture's body() function inside ZoneTest, so new bodies are made
    // through player().
    GameObject* body = nullptr;
    GameObject* effects[2] = {};
    Figure* meshes[2] = {};
};

TEST_F(ZoneTest, ShowsTheButtonOnlyToItsTagAndWhileInside) {
    build("OtherPlayers");
    walkTo(kAtWardrobe);
    EXPECT_FALSE(button->activeSelf()) << "a walker is not the player";
    clear();

    build("Player");
    walkTo(kAtWardrobe);
    ASSERT_TRUE(button->activeSelf());
    // Entering the zone fills in the button's component: the pick from UniformNumber, temp with
    // the zone itself, and NextParticle with the marker. ChangingCloth() relies on these values.
    EXPECT_EQ(clothes->UniformPick, 1);
    EXPECT_EQ(clothes->temp.get(), named("Zone"));
    EXPECT_EQ(clothes->NextParticle.get(), next);
    walkTo(kAway);
    EXPECT_FALSE(button->activeSelf());
    walkTo(kAtWardrobe);
    EXPECT_TRUE(button->activeSelf());
}

// Follows the change in three stages: at the press the zone goes, the button locks and the effect
// starts; after about one second the outfit changes; after about two the marker lights and the
// button is hidden and unlocked.
TEST_F(ZoneTest, ChangeDressesTheSelectedCharacterThenLightsTheNextStep) {
    for (int id : {0, 1}) {
        SCOPED_TRACE(id);
        build("Player");
        // The ID is set after the build but before the walk that shows the button, so the choice
        // of character must not be fixed while the scene is set up.
        InAppPurchase::ID = id;
        walkTo(kAtWardrobe);
        clothes->ChangingCloth();
        frames(1);
        EXPECT_FALSE(exists("Zone")) << "the wardrobe serves one change";
        EXPECT_FALSE(pressable->interactable);
        EXPECT_TRUE(effects[id]->activeSelf());
        EXPECT_FALSE(effects[1 - id]->activeSelf());
        EXPECT_FALSE(next->activeSelf());
        run(1.0f);
        EXPECT_EQ(meshes[id]->material, id == 0 ? "Uniform0" : "Uniform1");
        EXPECT_EQ(meshes[1 - id]->material, id == 0 ? "Home1" : "Home0");
        EXPECT_FALSE(next->activeSelf());
        run(1.0f);
        EXPECT_TRUE(next->activeSelf());
        EXPECT_FALSE(button->activeSelf());
        EXPECT_TRUE(pressable->interactable);
        clear();
        // The fixture's constructor does not run between loop passes, so the ID is put back by
        // hand.
        InAppPurchase::ID = 0;
    }
}

TEST_F(ZoneTest, SecondPressWhileChangingIsIgnored) {
    build("Player");
    walkTo(kAtWardrobe);
    clothes->ChangingCloth();
    run(0.5f);
    // The effect has played out on its own; a press that started the change again would bring it
    // back.
    effects[0]->setActive(false);
    clothes->ChangingCloth();
    run(0.3f);
    EXPECT_FALSE(effects[0]->activeSelf());
    // The runs add up to 2.1 seconds from the first press, enough for one two-second change. A
    // change restarted by the press at 0.5 would not light the marker until about 2.5.
    run(1.3f);
    EXPECT_EQ(meshes[0]->material, "Uniform0");
    EXPECT_TRUE(next->activeSelf());
}

TEST_F(ZoneTest, PressInTheFrameTheButtonAppearsStillLocksIt) {
    build("Player");
    // The button's components come alive at the next frame; a press before then is a real press.
    clothes->NextParticle = *next;
    button->setActive(true);
    clothes->ChangingCloth();
    frames(2);
    EXPECT_FALSE(pressable->interactable);
    clothes->ChangingCloth();
    run(2.1f);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_TRUE(pressable->interactable);
}

TEST_F(ZoneTest, ButtonHiddenMidChangeWorksWhenShownAgain) {
    build("Player");
    walkTo(kAtWardrobe);
    clothes->ChangingCloth();
    run(0.5f);
    button->setActive(false);  // the play interface goes away under the change
    frames(1);
    button->setActive(true);
    frames(1);
    // Hiding the button interrupts a change that had locked it, so showing it again must release
    // the lock, or it could never be pressed again.
    EXPECT_TRUE(pressable->interactable);
    // The first press picked outfit 1, so asking for 0 and planting "worn" proves that "Home0"
    // comes from the second press and not from what was left of the first.
    clothes->UniformPick = 0;
    meshes[0]->material = "worn";
    clothes->ChangingCloth();
    run(1.1f);
    EXPECT_EQ(meshes[0]->material, "Home0");
}

// ---- PlayerTexture ------------------------------------------------------------------------------

class TextureTest : public WardrobeTest {
protected:
    // The ID is set before the frame step because PlayerTexture picks its figure, rend, when it
    // starts. Table and component share the "References" object, which is also what GameManager is
    // given to find them.
    void build(int id) {
        InAppPurchase::ID = id;
        auto* table = object("References").add<MaterialTable>();
        for (auto [name, shirt] : {std::pair{"Home0", Vec4(1, 0, 0, 1)}, {"Home1", Vec4(0, 1, 0, 1)}}) {
            MaterialTable::Material m;
            m.name = name;
            m.shirt = shirt;
            table->materials.push_back(m);
        }
        GameObject& refs = *named("References");
        texture = refs.add<PlayerTexture>();
        bodies[0] = figure("Player0", "Home0");
        bodies[1] = figure("Player1", "Home1");
        stranger = figure("Stranger", "Home0");
        texture->Player = {bodies[0]->object(), bodies[1]->object()};
        texture->tex1 = {"stripes0", "stripes1"};
        texture->tex2 = {"plain0", "plain1"};
        frames(1);
        // The local variable shadows the member of the same name, hence the explicit this.
        this->table = table;
    }
    // Resolves the figure's material name through the table. The marker text keeps a name missing
    // from the table apart from a material that simply has no texture, which gives an empty
    // string.
    std::string textureOn(const Figure* f) const {
        const MaterialTable::Material* m = table->find(f->material);
        return m ? m->texture : "<no material>";
    }

    PlayerTexture* texture = nullptr;
    MaterialTable* table = nullptr;
    Figure* bodies[2] = {};
    Figure* stranger = nullptr;
};

TEST_F(TextureTest, EachCharacterGetsItsOwnTextureOnAnOwnCopy) {
    for (int id : {0, 1}) {
        SCOPED_TRACE(id);
        build(id);
        EXPECT_EQ(texture->rend.get(), bodies[id]);
        texture->Texture1();
        EXPECT_EQ(textureOn(bodies[id]), id == 0 ? "stripes0" : "stripes1");
        texture->Texture2();
        texture->Texture1();
        texture->Texture2();
        EXPECT_EQ(textureOn(bodies[id]), id == 0 ? "plain0" : "plain1");
        // Looked up only after the last swap, because each swap can change which material the
        // figure names.
        const MaterialTable::Material* worn = table->find(bodies[id]->material);
        ASSERT_NE(worn, nullptr);
        EXPECT_EQ(worn->shirt, id == 0 ? Vec4(1, 0, 0, 1) : Vec4(0, 1, 0, 1)) << "the colours stay";
        // Two original materials plus one copy for each of the two textures make four. Copying on
        // every call would give six after these four calls.
        EXPECT_EQ(table->materials.size(), 4u) << "swapping back and forth makes no copies of copies";
        // With ID 0 the stranger wears the same "Home0" the dressed figure started from, so
        // writing the texture into the shared entry would show up here.
        EXPECT_EQ(textureOn(stranger), "") << "a figure sharing the material keeps its texture";
        EXPECT_EQ(textureOn(bodies[1 - id]), "");
        clear();
    }
}

// Level 12 leads to the first texture and level 4 to the second. PlayerUniform() is called
// directly, so the inactive controller needs no frames.
TEST_F(TextureTest, TheLevelControllerPicksTheUniformTextureOfTheLevel) {
    for (auto [level, expected] : {std::pair{12, "stripes0"}, {4, "plain0"}}) {
        SCOPED_TRACE(level);
        build(0);
        auto* gm = object("GameManager", false).add<GameManager>();
        gm->References = *named("References");
        gm->Level = level;
        gm->PlayerUniform();
        EXPECT_EQ(textureOn(bodies[0]), expected);
        clear();
    }
}

TEST_F(TextureTest, DeveloperKeysOnlyInDeveloperMode) {
    build(0);
    rt.script().holdKey(Key::O);
    frames(2);
    EXPECT_EQ(textureOn(bodies[0]), "") << "a stray key on a desk keyboard does nothing";
    // The key is still held from before, with no new press, so the texture changing now shows that
    // the mode alone was holding it back.
    rt.settings().developerMode = true;
    frames(2);
    EXPECT_EQ(textureOn(bodies[0]), "stripes0");
    // O is released first so that only one texture is being asked for while T is held.
    rt.script().releaseKey(Key::O);
    rt.script().holdKey(Key::T);
    frames(2);
    EXPECT_EQ(textureOn(bodies[0]), "plain0");
}

TEST_F(TextureTest, MissingPiecesChangeNothing) {
    build(1);
    // With ID 1 the list has no entry at index 1. The material name must stay "Home1", which also
    // shows that the figure was not moved to a copy.
    texture->tex1 = {"only0"};  // no texture for the second character
    texture->Texture1();
    EXPECT_EQ(bodies[1]->material, "Home1");
    // A name the table does not hold leaves nothing to copy from, so the figure must keep that
    // name even though tex2 has an entry for it.
    bodies[1]->material = "NotInTable";
    texture->Texture2();
    EXPECT_EQ(bodies[1]->material, "NotInTable");
}

}  // namespace
}  // namespace fd
