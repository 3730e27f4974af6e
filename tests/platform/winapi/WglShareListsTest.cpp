// wglShareLists over GLX, whose contexts join a share group only when made: display lists of the
// shared context reach the joining one, even when its handle existed before the share.
#include "AttachedWindowTest.h"

#include <GL/gl.h>

namespace {

// Fixture with two attached windows, each with its own DC set to the default format, so the shared
// and the joining context can sit on different drawables.
class WglShareLists : public AttachedWindowTest {
protected:
    void SetUp() override
    {
        // The base SetUp must run first, since it attaches the first window that fills `dc`; the
        // second window (32 by 32) then gets the same format, so CreateContext works on either DC.
        AttachedWindowTest::SetUp();
        SetFormat(dc, DefaultsRequest());
        otherDC = GetDC(Attach(32, 32));
        SetFormat(otherDC, DefaultsRequest());
    }

    // A list in the context current on `target` that sets the colour.
    GLuint MakeList(HDC target, HGLRC context)
    {
        // The context must be current to compile a list; EXPECT only reports the last error and
        // does not stop, so a failure shows up again at glIsList.
        EXPECT_EQ(wglMakeCurrent(target, context), TRUE) << GetLastError();
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        glColor3f(1.0f, 0.0f, 0.0f);
        glEndList();
        EXPECT_EQ(glIsList(list), GL_TRUE);
        // Each helper leaves no context current, so the tests can call the helpers in any order
        // without a context from an earlier step still bound to the thread.
        wglMakeCurrent(nullptr, nullptr);
        return list;
    }

    // Answers from the given context's own namespace: glIsList is true only for a name compiled in
    // that context or in one sharing its lists.
    bool HasList(HDC target, HGLRC context, GLuint list)
    {
        EXPECT_EQ(wglMakeCurrent(target, context), TRUE) << GetLastError();
        const bool has = glIsList(list) == GL_TRUE;
        wglMakeCurrent(nullptr, nullptr);
        return has;
    }

    // Taken from the second attached window in SetUp; nothing here releases it.
    HDC otherDC = nullptr;
};

// Both handles exist before the share and the list is compiled only afterwards, in the shared
// context, so the joining one must see a list made after it joined; a third context on the same
// DC, never shared, is the control.
TEST_F(WglShareLists, JoiningContextMadeBeforeTheShareSeesTheLists)
{
    HGLRC shared = CreateContext(dc);
    HGLRC joining = CreateContext(otherDC);
    ASSERT_EQ(wglShareLists(shared, joining), TRUE) << GetLastError();
    const GLuint list = MakeList(dc, shared);
    EXPECT_TRUE(HasList(otherDC, joining, list));

    HGLRC stranger = CreateContext(otherDC);
    EXPECT_FALSE(HasList(otherDC, stranger, list)) << "a context outside the group sees its own lists only";
}

// Here the list exists before the joining context is even created, so lists already held by the
// shared side carry over to the joiner.
TEST_F(WglShareLists, SharedContextMayAlreadyHoldLists)
{
    HGLRC shared = CreateContext(dc);
    const GLuint list = MakeList(dc, shared);
    HGLRC joining = CreateContext(otherDC);
    ASSERT_EQ(wglShareLists(shared, joining), TRUE) << GetLastError();
    EXPECT_TRUE(HasList(otherDC, joining, list));
}

// Joined contexts form one namespace: a list compiled in the joining context is visible from the
// shared one as well.
TEST_F(WglShareLists, ListsMadeInTheJoiningContextReachTheShared)
{
    HGLRC shared = CreateContext(dc);
    HGLRC joining = CreateContext(otherDC);
    ASSERT_EQ(wglShareLists(shared, joining), TRUE);
    const GLuint list = MakeList(otherDC, joining);
    EXPECT_TRUE(HasList(dc, shared, list));
}

TEST_F(WglShareLists, JoiningContextThatHeldListsIsRefused)
{
    HGLRC shared = CreateContext(dc);
    HGLRC joining = CreateContext(otherDC);
    MakeList(otherDC, joining);
    // Cleared first so that ERROR_BUSY can only have come from this wglShareLists, refused because
    // the joining context already compiled a list of its own.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(wglShareLists(shared, joining), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_BUSY);
}

// What a context that has been current holds decides: nothing of its own, it joins (and stays
// current if it is); a list or a texture of its own, it is refused and keeps them.
TEST_F(WglShareLists, AContextThatHasBeenCurrentJoinsOnlyWhileEmpty)
{
    // Each case says what the joining context gets while current (nothing, a list, a texture) and
    // whether the share is then expected to succeed.
    struct Case {
        const char* name;
        bool makeList;
        bool makeTexture;
        bool joins;
    };
    for (const Case& each : {Case{"empty", false, false, true}, Case{"a list", true, false, false},
                             Case{"a texture", false, true, false}}) {
        // Created with wglCreateContext and deleted at the end of every pass, so each case starts
        // from fresh contexts.
        HGLRC shared = wglCreateContext(dc);
        const GLuint sharedList = MakeList(dc, shared);
        HGLRC joining = wglCreateContext(otherDC);
        // The joiner stays current on otherDC across the share call, which is what the
        // current-context and current-DC checks below look at.
        ASSERT_EQ(wglMakeCurrent(otherDC, joining), TRUE) << each.name;
        GLuint texture = 0;
        GLuint ownList = 0;
        if (each.makeList) {
            ownList = glGenLists(1);
            glNewList(ownList, GL_COMPILE);
            glEndList();
        }
        if (each.makeTexture) {
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(wglShareLists(shared, joining), each.joins ? TRUE : FALSE) << each.name;
        // Last error was cleared just before, so a join must leave ERROR_SUCCESS and a refusal
        // must set ERROR_BUSY.
        EXPECT_EQ(GetLastError(), each.joins ? ERROR_SUCCESS : ERROR_BUSY) << each.name;
        EXPECT_EQ(wglGetCurrentContext(), joining) << each.name;
        EXPECT_EQ(wglGetCurrentDC(), otherDC) << each.name;
        if (each.joins) {
            EXPECT_TRUE(glIsList(sharedList)) << each.name;
        }
        if (each.makeList) {
            EXPECT_TRUE(glIsList(ownList)) << each.name << ": its own list is untouched";
        }
        if (each.makeTexture) {
            EXPECT_TRUE(glIsTexture(texture)) << each.name;
        }
        wglMakeCurrent(nullptr, nullptr);
        // Not current anywhere, it is looked into all the same.
        HGLRC stranger = wglCreateContext(otherDC);
        // The stranger compiled a list and was released by MakeList, so it is refused for what it
        // holds even though it is current nowhere.
        MakeList(otherDC, stranger);
        EXPECT_EQ(wglShareLists(shared, stranger), FALSE) << each.name;
        EXPECT_EQ(wglGetCurrentContext(), nullptr) << each.name;
        // Looked into while another context is current here: that one is current again afterwards.
        ASSERT_EQ(wglMakeCurrent(dc, shared), TRUE) << each.name;
        EXPECT_EQ(wglShareLists(shared, stranger), FALSE) << each.name;
        EXPECT_EQ(glIsList(sharedList), GL_TRUE)
            << each.name << ": the context current before is current again";
        wglMakeCurrent(nullptr, nullptr);
        // Deleted in the order stranger, joining, shared; each deletion must succeed.
        for (HGLRC context : {stranger, joining, shared}) {
            EXPECT_EQ(wglDeleteContext(context), TRUE) << each.name;
        }
    }
}

// Deleting the context the others joined does not take the group's lists with it.
TEST_F(WglShareLists, ListsOutliveTheSharedContext)
{
    HGLRC shared = CreateContext(dc);
    HGLRC joining = CreateContext(otherDC);
    ASSERT_EQ(wglShareLists(shared, joining), TRUE);
    const GLuint list = MakeList(dc, shared);
    ASSERT_EQ(wglDeleteContext(shared), TRUE);
    EXPECT_TRUE(HasList(otherDC, joining, list));
}

TEST_F(WglShareLists, ChainOfSharesIsOneGroup)
{
    HGLRC first = CreateContext(dc);
    HGLRC second = CreateContext(otherDC);
    HGLRC third = CreateContext(otherDC);
    // `second` joins first's group, then `third` joins second's, so all three are one group;
    // sharing third with first is then accepted rather than refused.
    ASSERT_EQ(wglShareLists(first, second), TRUE);
    ASSERT_EQ(wglShareLists(second, third), TRUE);
    EXPECT_EQ(wglShareLists(third, first), TRUE) << "already one group";
    const GLuint list = MakeList(otherDC, third);
    EXPECT_TRUE(HasList(dc, first, list));
    EXPECT_TRUE(HasList(otherDC, second, list));
}

TEST_F(WglShareLists, BadHandlesAreRefused)
{
    HGLRC context = CreateContext(dc);
    // Created and deleted at once to give a handle that no longer names a context.
    HGLRC deleted = wglCreateContext(dc);
    ASSERT_EQ(wglDeleteContext(deleted), TRUE);
    struct Case {
        HGLRC shared;
        HGLRC joining;
        DWORD expected;
    };
    // A null on either side or a deleted shared handle gives ERROR_INVALID_HANDLE; a context
    // shared with itself gives ERROR_INVALID_PARAMETER.
    for (const Case& each :
         {Case{context, nullptr, ERROR_INVALID_HANDLE}, Case{nullptr, context, ERROR_INVALID_HANDLE},
          Case{deleted, context, ERROR_INVALID_HANDLE}, Case{context, context, ERROR_INVALID_PARAMETER}}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(wglShareLists(each.shared, each.joining), FALSE);
        EXPECT_EQ(GetLastError(), each.expected);
    }
}

} // namespace
