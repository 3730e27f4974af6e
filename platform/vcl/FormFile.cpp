/*
 * Reads and writes the text form file, and keeps the table of component classes by name and the
 * palette's pages. FormParser walks the text with a position and a line counter. It builds each
 * nested object through the class table, binds it to the root's published field of the same name,
 * and hands each "name = value" line to the target's published property list, following dotted
 * paths into sub-objects. Loaded runs on the created components and then on the root only once the
 * whole text has parsed. Writing lists the published properties whose stored test passes, and
 * nests each owned component under the component its ParentComponent names.
 */
#include "platform/vcl/FormFile.h"

#include "platform/vcl/Properties.h"

#include <charconv>
#include <map>
#include <sstream>

// Fills the class table with the built-in classes; EnsureStandardClasses calls it at most once.
void RegisterStandardClasses();

namespace {

// A function-local static is built on first use, so a class can register from another file's
// static initializer whatever order those initializers run in.
std::map<std::string, TComponentFactory>& ClassRegistry()
{
    static std::map<std::string, TComponentFactory> registry;
    return registry;
}

void EnsureStandardClasses()
{
    // The lambda runs on the first call only, and C++ runs a local static's initializer once even
    // across threads; later calls only read done.
    static const bool done = [] {
        RegisterStandardClasses();
        return true;
    }();
    (void)done;
}

// ---- Reading --------------------------------------------------------------------------------------

class FormParser {
public:
    // text is held by reference, so the string must outlive the parser. context.root is the root,
    // so property setters get the form when they read references.
    FormParser(TComponent* root, const std::string& text) : root(root), text(text) { context.root = root; }

    // One top-level object must take up the whole text, with only blanks after it. Loaded runs on
    // the children in creation order and then on the root. A Fail anywhere throws before this
    // point, so no component gets Loaded.
    void Parse()
    {
        SkipBlanks();
        ParseObject(nullptr);
        SkipBlanks();
        if (pos < text.size()) {
            Fail("text after the last end");
        }
        for (TComponent* c : created) {
            c->Loaded();
        }
        root->Loaded();
    }

private:
    // Every syntax error ends here, naming the root's class and the line counted so far.
    [[noreturn]] void Fail(const std::string& reason) const
    {
        throw EReadError(AnsiString(("Error reading form " + std::string(root->ClassName()) + " at line " +
                                     std::to_string(line) + ": " + reason)
                                        .c_str()));
    }

    // Only this skip counts newlines. The in-line skips stop at '\n', so a value or name can never
    // run on to the next line by accident.
    void SkipBlanks()
    {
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

    // The cast to unsigned char keeps bytes above 127 from reaching isalnum as negative values,
    // which is undefined behaviour.
    static bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

    // Dots are allowed after the first character, so "Font.Name" comes back as one dotted path for
    // Assign to split, and a leading dot fails as "name expected".
    std::string Identifier()
    {
        SkipSpaces();
        const std::size_t start = pos;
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

    // The newline is left in place; the next SkipBlanks consumes it and counts the line. The end
    // of the text is also accepted as an end of line.
    void EndOfLine()
    {
        SkipSpaces();
        if (pos < text.size() && text[pos] != '\n') {
            Fail("end of line expected");
        }
    }

    // Reads "object Name: TClass" and the lines up to its "end". With no parent this is the root:
    // the class must be the root's own, and the root is filled rather than created. BeginLoading
    // comes before any property is set, so setters such as SetTabOrder only note their values
    // until Loaded.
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
        if (parent == nullptr) {
            if (className != root->ClassName()) {
                Fail("the root is a " + std::string(root->ClassName()) + ", not a " + className);
            }
            component = root;
            root->BeginLoading();
        } else {
            const auto found = ClassRegistry().find(className);
            if (found == ClassRegistry().end()) {
                throw EClassNotFound(
                    AnsiString(("Error reading form " + std::string(root->ClassName()) + " at line " +
                                std::to_string(line) + ": class " + className + " not found")
                                   .c_str()));
            }
            // The root is the owner of every created component however deep its nesting; the
            // nesting is recorded separately through SetParentComponent.
            component = found->second(root);
            component->BeginLoading();
            created.push_back(component);
            component->SetParentComponent(parent);
            // Each nested object must have a published field of its name on the root, or reading
            // fails.
            if (!root->BindPublishedField(name, component)) {
                Fail("the form has no field " + name + " of class " + className);
            }
        }
        component->SetName(AnsiString(name));

        // Each line in the body is "end", a nested object, or an assignment.
        while (true) {
            SkipBlanks();
            // The position and line are saved so that on "object" the reader can step back and let
            // the nested ParseObject read the keyword itself.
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

    // Dotted paths go down through sub-objects: for "Font.Style", Font must have an object
    // accessor, and Style is then set on the object it returns. A setter's EReadError is thrown
    // again with the path and the line added.
    void Assign(TPersistent& object, const std::string& path, const TStreamValue& value)
    {
        TPersistent* target = &object;
        std::string name = path;
        std::size_t dot;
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
            info->set(*target, value, context);
        } catch (const EReadError& e) {
            Fail("property " + path + ": " + e.Message.str());
        }
    }

    // The first character picks the kind: a quote or '#' means a string, '[' a set of names, '(' a
    // list of strings, a sign, '$' or digit a number, and anything else one identifier.
    TStreamValue Value()
    {
        SkipSpaces();
        if (pos >= text.size()) {
            Fail("value expected");
        }
        const char c = text[pos];
        if (c == '\'' || c == '#') {
            return TStreamValue::OfString(StringValue());
        }
        // "[]" is handled first because Identifier would fail on ']'.
        if (c == '[') {
            ++pos;
            std::vector<std::string> members;
            SkipSpaces();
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
        // SkipBlanks lets each list item sit on its own line, the way Format writes lists.
        if (c == '(') {
            ++pos;
            std::vector<std::string> items;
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
        // Pieces join with nothing between them, so 'It''s'#9'ok' reads as It's, a tab, then ok. A
        // '+' only continues a string that already has text, and the SkipBlanks after it lets the
        // string go on to the next line. Character codes must be 1 to 255, so #0 and #256 fail.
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

    // A sign may come before either form. After '$', hex digits are read as unsigned: "-$10" gives
    // -16. Otherwise a sign is allowed only right after e or E, so "-1.5e+3" is one token.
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
            const auto [end, error] = std::from_chars(text.data() + digits, text.data() + pos, v, 16);
            if (error != std::errc() || end == text.data() + digits) {
                Fail("bad hexadecimal number");
            }
            // Negated as unsigned: -$8000000000000000 would overflow as a signed number.
            return TStreamValue::OfInteger(static_cast<long long>(negative ? 0 - v : v));
        }
        // Letters are taken into the token, so "12px" fails as one bad number rather than leaving
        // "px" to be read as the next thing.
        while (pos < text.size() &&
               (std::isalnum(static_cast<unsigned char>(text[pos])) != 0 || text[pos] == '.' ||
                ((text[pos] == '-' || text[pos] == '+') && (text[pos - 1] == 'e' || text[pos - 1] == 'E')))) {
            ++pos;
        }
        const std::string token = text.substr(start, pos - start);
        // Any '.', e or E makes the token a float: "1e3" gives 1000.0 and "1000" gives an integer.
        const bool isFloat = token.find_first_of(".eE") != std::string::npos;
        // from_chars accepts a leading '-' but not a '+', so "+12" is parsed from "12".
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
    // A reference to the caller's text; the parser copies nothing.
    const std::string& text;
    TStreamContext context;
    std::size_t pos = 0;
    // Counted from 1 and raised only by SkipBlanks, so errors name the line where the reader
    // stands.
    int line = 1;
    // Components in the order they were made, for the Loaded calls after parsing.
    std::vector<TComponent*> created;
};

// ---- Writing --------------------------------------------------------------------------------------

std::string Quote(const std::string& bytes)
{
    // Printable ASCII (32 to 126) goes inside quotes with ' doubled, and every other byte is
    // written as #n, opening and closing quotes at each switch. For example, a, a tab, b gives
    // 'a'#9'b'. An empty string gives '', which StringValue reads back as empty.
    std::string out;
    bool inQuotes = false;
    for (unsigned char c : bytes) {
        if (c >= 32 && c < 127) {
            if (!inQuotes) {
                out.push_back('\'');
                inQuotes = true;
            }
            out += c == '\'' ? "''" : std::string(1, static_cast<char>(c));
        } else {
            if (inQuotes) {
                out.push_back('\'');
                inQuotes = false;
            }
            out += "#" + std::to_string(c);
        }
    }
    if (inQuotes) {
        out.push_back('\'');
    }
    return out.empty() ? "''" : out;
}

// Writes each value in the syntax that Value reads back to the same kind.
std::string Format(const TStreamValue& value)
{
    switch (value.kind) {
    case TStreamValue::Integer:
        return std::to_string(value.integer);
    case TStreamValue::Float: {
        char buffer[64];
        // to_chars with no format gives the shortest text that reads back as the same double. ".0"
        // is added when that text has no '.' or exponent, so 2.0 is written "2.0" and reads back
        // as a float, not as the integer 2.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.number);
        std::string s(buffer, result.ptr);
        if (s.find_first_of(".eE") == std::string::npos) {
            s += ".0";
        }
        return s;
    }
    case TStreamValue::Identifier:
        return value.text;
    case TStreamValue::String:
        return Quote(value.text);
    case TStreamValue::Set: {
        std::string s = "[";
        for (std::size_t i = 0; i < value.members.size(); ++i) {
            s += (i > 0 ? ", " : "") + value.members[i];
        }
        return s + "]";
    }
    case TStreamValue::List: {
        std::string s = "(";
        for (const std::string& item : value.members) {
            // Each item goes on its own indented line, which the list reader's SkipBlanks allows.
            s += "\n    " + Quote(item);
        }
        return s + ")";
    }
    }
    // Reached only by a kind outside the switch, which gives an empty value.
    return {};
}

// Name is skipped because the object line carries it. A sub-object is written as dotted names such
// as "Font.Name = ..." that Assign follows back down, and nothing is written for a null
// sub-object. A plain property is written only if it has a getter and a stored test that passes.
void WriteProperties(std::ostringstream& out, TPersistent& object, const std::string& prefix,
                     const std::string& indent, const TStreamContext& context)
{
    for (const TPropertyInfo& info : object.PublishedProperties().Items()) {
        if (info.name == "Name") {
            continue;
        }
        if (info.object) {
            if (TPersistent* sub = info.object(object)) {
                WriteProperties(out, *sub, prefix + info.name + ".", indent, context);
            }
            continue;
        }
        if (info.get && info.stored && info.stored(object, context)) {
            out << indent << prefix << info.name << " = " << Format(info.get(object, context)) << "\n";
        }
    }
}

// Children are found by scanning every component the root owns and taking those whose
// ParentComponent is this one. Owned components with no parent go under the root, and their order
// follows the root's Components list. Each level adds two spaces.
void WriteObject(std::ostringstream& out, TComponent* component, TComponent* root, const std::string& indent)
{
    const TStreamContext context{root};
    out << indent << "object " << component->Name().str() << ": " << component->ClassName() << "\n";
    WriteProperties(out, *component, "", indent + "  ", context);
    for (int i = 0; i < root->ComponentCount(); ++i) {
        TComponent* child = root->Components(i);
        TComponent* parent = child->ParentComponent();
        if (parent == component || (component == root && parent == nullptr)) {
            WriteObject(out, child, root, indent + "  ");
        }
    }
    out << indent << "end\n";
}

} // namespace

// A second registration under the same name replaces the first factory.
void RegisterComponentClass(const char* className, TComponentFactory factory)
{
    ClassRegistry()[className] = std::move(factory);
}

// The built-in classes are registered first, so they count even before any form is read.
bool IsComponentClassRegistered(const std::string& className)
{
    EnsureStandardClasses();
    return ClassRegistry().count(className) != 0;
}

// The parser is a temporary, and text stays alive for the whole call it needs it for.
void ReadFormText(TComponent* root, const std::string& text)
{
    EnsureStandardClasses();
    FormParser(root, text).Parse();
}

// The root goes at indent "", and its children are found through its owned components.
std::string WriteFormText(TComponent* root)
{
    std::ostringstream out;
    WriteObject(out, root, root, "");
    return out.str();
}

namespace {
// A function-local static for the same reason as the class table: it exists on first use.
std::map<std::string, std::vector<std::string>>& Palette()
{
    static std::map<std::string, std::vector<std::string>> pages;
    return pages;
}
} // namespace

// The page is made on its first registration. Duplicate names are kept, in the order registered.
void RegisterComponents(const char* page, std::initializer_list<const char*> classNames)
{
    for (const char* name : classNames) {
        Palette()[page].emplace_back(name);
    }
}

// An unknown page gives an empty list. The result is a copy, so later registrations do not change
// it.
std::vector<std::string> ComponentsOnPage(const std::string& page)
{
    const auto found = Palette().find(page);
    return found == Palette().end() ? std::vector<std::string>() : found->second;
}
