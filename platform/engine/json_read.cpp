#include "platform/engine/json_read.h"

namespace tamsolo {

namespace {

// The library's own tree builder, stopped at the first value that would nest too deep: the document is
// read once, and nothing deeper than the limit is ever built.
class DepthLimitedTree : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
    using Tree = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;

public:
    explicit DepthLimitedTree(nlohmann::json& out) : Tree(out, true) {}
    bool start_object(std::size_t size) { return Deeper() && Tree::start_object(size); }
    bool end_object() {
        --depth_;
        return Tree::end_object();
    }
    bool start_array(std::size_t size) { return Deeper() && Tree::start_array(size); }
    bool end_array() {
        --depth_;
        return Tree::end_array();
    }
    bool tooDeep() const { return tooDeep_; }

private:
    bool Deeper() {
        if (++depth_ <= kMaxJsonDepth) return true;
        tooDeep_ = true;
        return false;
    }
    int depth_ = 0;
    bool tooDeep_ = false;
};

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error) {
    nlohmann::json out;
    DepthLimitedTree tree(out);
    try {
        if (nlohmann::json::sax_parse(text.begin(), text.end(), &tree)) return out;
    } catch (const nlohmann::json::exception& e) {  // also a number past the range of a double
        error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
    error = tree.tooDeep() ? "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"
                           : std::string("not valid JSON");
    return std::nullopt;
}

}  // namespace tamsolo
