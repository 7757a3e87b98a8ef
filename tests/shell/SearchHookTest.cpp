// The search hook answered directly, as the host calls it.
#include "ModelFixture.h"

#include "shell/SearchHook.h"

// The tests put named shapes into layer 1 and send SearchHook a SEARCH_RUN request, then check
// both its return value and the results it wrote. All go through Search, which refills the one
// m_request, so a test must read its results before searching again. The hook returns 0 when no
// layer is visible and 1 otherwise, even with no match.
class SearchHookTest : public ModelTest {
protected:
    LRESULT Search(const char* text) {
        m_request = tagSEARCHREQUEST{};
        m_request.size = sizeof m_request;
        m_request.text = text;
        // No real count is -1, so a 0 afterwards shows that the hook wrote it.
        m_request.resultCount = -1;
        return SearchHook(SEARCH_RUN, 0, reinterpret_cast<LPARAM>(&m_request));
    }
    tagSEARCHREQUEST m_request;
};

TEST_F(SearchHookTest, DeletedFiguresAreNeverReturned) {
    CDrawLayer& layer = *g_document.GetCurrentLayer(1);
    AddShape(layer, MakeBox(SK_RECT, 1, 1, 1, 1)).m_name = "消えた";
    AddShape(layer, MakeBox(SK_RECT, 2, 2, 1, 1)).m_name = "残った";
    // The shape stays in the array and its name still contains the text searched for; only the
    // mark keeps it out.
    layer.m_shapes[0].MarkDeleted();
    ASSERT_EQ(Search("た"), 1);
    ASSERT_EQ(m_request.resultCount, 1);
    EXPECT_STREQ(m_request.results[0].text, "残った");
    EXPECT_STREQ(m_request.results[0].label, "矩形");
    EXPECT_EQ(m_request.results[0].code, 919023u);
    EXPECT_DOUBLE_EQ(m_request.results[0].zero, 0.0);
}

TEST_F(SearchHookTest, NameAndTextBothMatchingGiveOneResultWithTheName) {
    CDrawShape& shape = AddShape(*g_document.GetCurrentLayer(1), MakeBox(SK_TEXT, 1, 1, 1, 1));
    shape.m_name = "駅前";
    shape.m_textAttr.m_text = "駅前の案内";
    ASSERT_EQ(Search("駅前"), 1);
    ASSERT_EQ(m_request.resultCount, 1);
    EXPECT_STREQ(m_request.results[0].text, "駅前");
}

TEST_F(SearchHookTest, CountZeroAnswers) {
    // No visible layer at all: count 0 and 0.
    CDrawLayer& layer = *g_document.GetCurrentLayer(1);
    AddShape(layer, MakeBox(SK_RECT, 1, 1, 1, 1)).m_name = "A";
    layer.m_visible = 0;
    EXPECT_EQ(Search("A"), 0);
    EXPECT_EQ(m_request.resultCount, 0);
    // A visible layer and no match: count 0 and 1.
    layer.m_visible = 1;
    EXPECT_EQ(Search("Z"), 1);
    EXPECT_EQ(m_request.resultCount, 0);
}

TEST_F(SearchHookTest, ResultStringsStayValidUntilTheNextSearch) {
    CDrawLayer& layer = *g_document.GetCurrentLayer(1);
    for (int i = 0; i < 100; ++i) AddShape(layer, MakeLine(SK_LINE, {{1, 1}})).m_name.Format("道%d", i);
    ASSERT_EQ(Search("道"), 1);
    ASSERT_EQ(m_request.resultCount, 100);
    // The result strings therefore cannot point into the shapes.
    layer.m_shapes.RemoveAll();  // the drawing changing does not move the answers
    EXPECT_STREQ(m_request.results[99].text, "道99");
    EXPECT_STREQ(m_request.results[0].label, "線");
}
