// The form-file reader: the text of a form (object Name: TClass ... end) read into a root component,
// the components it names made from the class registry and bound to the root's fields.
#include "platform/vcl/classes/FormFile.h"

#include "platform/vcl/classes/ClassRegistry.h"
#include "platform/vcl/classes/Properties.h"

#include <cctype>
#include <charconv>
#include <functional>

namespace {

// A single-use parser: construct it, call Parse once. It walks the text with a position and a line
// counter, and every component it creates is owned by the root whatever its nesting.
class FormParser {
public:
    FormParser(TComponent* root, const std::string& text) : root(root), text(text)
    {
        context.root = root;
        // The setter of a reference property hands over a deferred step; the current line and
        // property path are recorded with it, so a later failure reports where the reference was
        // written.
        context.defer = [this](std::function<void()> step) {
            fixups.push_back({line, assigning, std::move(step)});
        };
    }

    void Parse()
    {
        // Parsing runs in this order: read the tree, reject trailing text, run the deferred
        // reference steps, then call Loaded on each created component in file order, with the root
        // last.
        SkipBlanks();
        ParseObject(nullptr);
        SkipBlanks();
        if (pos < text.size()) {
            Fail("text after the last end");
        }
        ResolveReferences();
        for (TComponent* c : created) {
            c->Loaded();
        }
        root->Loaded();
    }

private:
    // Every fault names the form and the line it is on.
    template <class Error = EReadError> [[noreturn]] void Fail(const std::string& reason) const
    {
        // Error is a template parameter so that EClassNotFound can be thrown with the same message
        // form.
        throw Error(AnsiString(("Error reading form " + std::string(root->ClassName()) + " at line " +
                                std::to_string(line) + ": " + reason)
                                   .c_str()));
    }

    void SkipBlanks()
    {
        // Only this function and its callers cross newlines and count lines; SkipSpaces stays on
        // one line, which is how EndOfLine keeps one item per line.
        while (pos < text.size()) {
            const char c = text[pos];
            if (c == '\n') {
                ++line;
                ++pos;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos;
            } else {
                break;
            }
        }
    }

    // Blanks within a line only.
    void SkipSpaces()
    {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r')) {
            ++pos;
        }
    }

    static bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

    std::string Identifier()
    {
        SkipSpaces();
        const std::size_t start = pos;
        // A dot is allowed after the first character, so "Font.Color" reads as one identifier
        // while ".x" fails.
        while (pos < text.size() && (IsNameChar(text[pos]) || (pos > start && text[pos] == '.'))) {
            ++pos;
        }
        if (pos == start) {
            Fail("name expected");
        }
        return text.substr(start, pos - start);
    }

    void Expect(char c)
    {
        SkipSpaces();
        if (pos >= text.size() || text[pos] != c) {
            Fail(std::string("'") + c + "' expected");
        }
        ++pos;
    }

    void EndOfLine()
    {
        SkipSpaces();
        // The newline is left for the next SkipBlanks to consume and count; the end of the text
        // also counts as an end of line.
        if (pos < text.size() && text[pos] != '\n') {
            Fail("end of line expected");
        }
    }

    void ParseObject(TComponent* parent)
    {
        const std::string keyword = Identifier();
        if (keyword != "object") {
            Fail("'object' expected");
        }
        const std::string name = Identifier();
        Expect(':');
        const std::string className = Identifier();
        EndOfLine();

        TComponent* component = nullptr;
        // The outermost object must be of the root's own class; the root is filled in, not
        // created.
        if (parent == nullptr) {
            if (className != root->ClassName()) {
                Fail("the root is a " + std::string(root->ClassName()) + ", not a " + className);
            }
            component = root;
            root->BeginLoading();
        } else {
            // The owner is always the root, and nesting only sets the parent component. Because
            // the root owns the new component from here on, it stays in the root's list if a later
            // step fails.
            component = CreateComponent(className, root);
            if (component == nullptr) {
                Fail<EClassNotFound>("class " + className + " not found");
            }
            component->BeginLoading();
            created.push_back(component);
            component->SetParentComponent(parent);
            // The object's name selects the root's field, and the field's class must fit the
            // created component.
            if (!root->BindPublishedField(name, component)) {
                Fail("the form has no field " + name + " of class " + className);
            }
        }
        component->SetName(AnsiString(name));

        while (true) {
            SkipBlanks();
            // The position and line are saved so that a nested "object" can be re-read by
            // ParseObject, which expects to read the keyword itself.
            const std::size_t save = pos;
            const int saveLine = line;
            const std::string word = Identifier();
            if (word == "end") {
                EndOfLine();
                return;
            }
            if (word == "object") {
                pos = save;
                line = saveLine;
                ParseObject(component);
                continue;
            }
            Expect('=');
            const TStreamValue value = Value();
            EndOfLine();
            Assign(*component, word, value);
        }
    }

    // References to other components, read once every component of the file exists; a fault
    // names the line of the reference.
    void ResolveReferences()
    {
        for (const Fixup& fixup : fixups) {
            try {
                // Steps run in recording order. An EReadError is reported with the line and
                // property saved when the step was recorded, and other exceptions pass through
                // unchanged.
                fixup.step();
            } catch (const EReadError& e) {
                line = fixup.line;
                Fail("property " + fixup.path + ": " + e.Message.str());
            }
        }
    }

    void Assign(TPersistent& object, const std::string& path, const TStreamValue& value)
    {
        // This is set before the setter runs, so any step the setter defers records this path.
        assigning = path;
        TPersistent* target = &object;
        std::string name = path;
        std::size_t dot;
        // Every part of a dotted path except the last must be an object property. For example,
        // "Font.Style" walks into the Font object and then sets its Style.
        while ((dot = name.find('.')) != std::string::npos) {
            const TPropertyInfo* info = target->PublishedProperties().Find(name.substr(0, dot));
            if (info == nullptr || !info->object) {
                Fail("unknown property " + path);
            }
            target = info->object(*target);
            name = name.substr(dot + 1);
        }
        const TPropertyInfo* info = target->PublishedProperties().Find(name);
        if (info == nullptr || !info->set) {
            Fail("unknown property " + path);
        }
        try {
            // The setter's own EReadError is rethrown with the form and line added.
            info->set(*target, value, context);
        } catch (const EReadError& e) {
            Fail("property " + path + ": " + e.Message.str());
        }
    }

    TStreamValue Value()
    {
        SkipSpaces();
        if (pos >= text.size()) {
            Fail("value expected");
        }
        const char c = text[pos];
        // The first character picks the kind: a quote or # gives a string, [ a set, ( a list of
        // strings, a sign, $ or digit a number, and anything else an identifier.
        if (c == '\'' || c == '#') {
            return TStreamValue::OfString(StringValue());
        }
        if (c == '[') {
            ++pos;
            std::vector<std::string> members;
            SkipSpaces();
            // "[]" is an empty set; members are comma-separated identifiers and must stay on one
            // line, because Identifier skips spaces only.
            if (pos < text.size() && text[pos] == ']') {
                ++pos;
                return TStreamValue::OfSet(members);
            }
            while (true) {
                members.push_back(Identifier());
                SkipSpaces();
                if (pos < text.size() && text[pos] == ',') {
                    ++pos;
                    continue;
                }
                Expect(']');
                return TStreamValue::OfSet(members);
            }
        }
        if (c == '(') {
            ++pos;
            std::vector<std::string> items;
            // A list may span lines. Strings on one line join into a single item, so ('a' 'b')
            // yields "ab", while 'a' and 'b' on separate lines yield two items.
            while (true) {
                SkipBlanks();
                if (pos < text.size() && text[pos] == ')') {
                    ++pos;
                    return TStreamValue::OfList(items);
                }
                if (pos >= text.size() || (text[pos] != '\'' && text[pos] != '#')) {
                    Fail("string expected in list");
                }
                items.push_back(StringValue());
            }
        }
        if (c == '-' || c == '+' || c == '$' || std::isdigit(static_cast<unsigned char>(c)) != 0) {
            return Number();
        }
        return TStreamValue::OfIdentifier(Identifier());
    }

    // 'quoted'' text' joined with #nnn character codes, and lines joined with a trailing +.
    std::string StringValue()
    {
        // Pieces join into one string. For example, 'it''s'#13#10 gives "it's" followed by a
        // carriage return and line feed, and 'ab' + at a line's end joined with 'cd' on the next
        // line gives "abcd".
        std::string result;
        while (true) {
            SkipSpaces();
            if (pos < text.size() && text[pos] == '\'') {
                ++pos;
                while (true) {
                    if (pos >= text.size() || text[pos] == '\n') {
                        Fail("unterminated string");
                    }
                    if (text[pos] == '\'') {
                        // A doubled quote inside a string is one quote character.
                        if (pos + 1 < text.size() && text[pos + 1] == '\'') {
                            result.push_back('\'');
                            pos += 2;
                            continue;
                        }
                        ++pos;
                        break;
                    }
                    result.push_back(text[pos++]);
                }
            } else if (pos < text.size() && text[pos] == '#') {
                ++pos;
                const std::size_t start = pos;
                while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) != 0) {
                    ++pos;
                }
                int code = 0;
                const auto [end, error] = std::from_chars(text.data() + start, text.data() + pos, code);
                // Only codes 1 to 255 are accepted, so #0 and out-of-range codes fail; this keeps
                // NUL out of the string.
                if (error != std::errc() || end == text.data() + start || code < 1 || code > 255) {
                    Fail("bad character code");
                }
                result.push_back(static_cast<char>(code));
            } else if (pos < text.size() && text[pos] == '+' && !result.empty()) {
                ++pos;
                SkipBlanks();
            } else {
                break;
            }
        }
        return result;
    }

    TStreamValue Number()
    {
        const std::size_t start = pos;
        bool negative = false;
        if (text[pos] == '-' || text[pos] == '+') {
            negative = text[pos] == '-';
            ++pos;
        }
        if (pos < text.size() && text[pos] == '$') {
            ++pos;
            const std::size_t digits = pos;
            while (pos < text.size() && std::isxdigit(static_cast<unsigned char>(text[pos])) != 0) {
                ++pos;
            }
            unsigned long long v = 0;
            // Hex digits are read as unsigned, and a value too large for 64 bits fails here. A
            // leading minus negates with wraparound, so -$1 becomes -1.
            const auto [end, error] = std::from_chars(text.data() + digits, text.data() + pos, v, 16);
            if (error != std::errc() || end == text.data() + digits) {
                Fail("bad hexadecimal number");
            }
            // Negated as unsigned: -$8000000000000000 would overflow as a signed number.
            return TStreamValue::OfInteger(static_cast<long long>(negative ? 0 - v : v));
        }
        // The token takes letters, digits and dots, plus a sign only right after e or E, so
        // "1.5e-3" is one token. Trailing letters such as "12px" leave from_chars short of the
        // end, and the value is rejected.
        while (pos < text.size() &&
               (std::isalnum(static_cast<unsigned char>(text[pos])) != 0 || text[pos] == '.' ||
                ((text[pos] == '-' || text[pos] == '+') && (text[pos - 1] == 'e' || text[pos - 1] == 'E')))) {
            ++pos;
        }
        const std::string token = text.substr(start, pos - start);
        // A dot or an exponent letter makes the token a floating-point number; everything else
        // must parse fully as an integer.
        const bool isFloat = token.find_first_of(".eE") != std::string::npos;
        // from_chars does not accept a leading '+', so it is skipped; a '-' is left for from_chars
        // to read.
        const char* first = token.data() + (token[0] == '+' ? 1 : 0);
        const char* last = token.data() + token.size();
        if (isFloat) {
            double v = 0;
            const auto [end, error] = std::from_chars(first, last, v);
            if (error != std::errc() || end != last) {
                Fail("bad number " + token);
            }
            return TStreamValue::OfFloat(v);
        }
        long long v = 0;
        const auto [end, error] = std::from_chars(first, last, v);
        if (error != std::errc() || end != last) {
            Fail("bad number " + token);
        }
        return TStreamValue::OfInteger(v);
    }

    TComponent* root;
    // The text is held by reference and must outlive the parser, which ReadFormText guarantees by
    // using a temporary.
    const std::string& text;
    TStreamContext context;
    std::size_t pos = 0;
    int line = 1;
    std::vector<TComponent*> created;
    struct Fixup {
        int line;
        std::string path;
        std::function<void()> step;
    };
    std::vector<Fixup> fixups;
    std::string assigning; // the property being read, for a reference resolved later
};

} // namespace

void ReadFormText(TComponent* root, const std::string& text)
{
    // A fresh parser is made for each call, so no position, line or pending reference carries over
    // between forms.
    FormParser(root, text).Parse();
}
