// The form-file writer: a root component and the components it owns as text, each with only the
// properties that differ from their stream default.
#include "platform/vcl/classes/FormFile.h"

#include "platform/vcl/classes/Properties.h"

#include <charconv>
#include <sstream>

namespace {

// Builds a form-file string literal: each run of printable bytes (32 to 126) goes inside single
// quotes, and every other byte is written outside them as # and its decimal value. For example,
// the bytes a, tab, b come out as 'a'#9'b'.
std::string Quote(const std::string& bytes)
{
    std::string out;
    bool inQuotes = false;
    for (unsigned char c : bytes) {
        if (c >= 32 && c < 127) {
            if (!inQuotes) {
                out.push_back('\'');
                inQuotes = true;
            }
            // A quote inside the text is doubled, so it's becomes 'it''s'.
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
    // Empty input adds nothing to out, so the empty literal '' is returned in its place.
    return out.empty() ? "''" : out;
}

std::string Format(const TStreamValue& value)
{
    switch (value.kind) {
    case TStreamValue::Integer:
        return std::to_string(value.integer);
    case TStreamValue::Float: {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.number);
        std::string s(buffer, result.ptr);
        // The shortest form to_chars gives for 2.0 is "2", which would read back as an integer.
        // Appending ".0" gives "2.0", while "1.5" and "1e+20" stay as they are.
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
    // Each list string is quoted on a line of its own after the opening parenthesis, so the
    // strings x and y become ( then 'x' and 'y' on indented lines, then ).
    case TStreamValue::List: {
        std::string s = "(";
        for (const std::string& item : value.members) {
            s += "\n    " + Quote(item);
        }
        return s + ")";
    }
    }
    // Only reached for a kind outside the enumeration; an empty string is written then.
    return {};
}

// Walks the published properties in list order. An object property is not written itself: its
// sub-object's properties are written under a dotted prefix, such as Font.Size, at the same
// indent.
void WriteProperties(std::ostringstream& out, TPersistent& object, const std::string& prefix,
                     const std::string& indent, const TStreamContext& context)
{
    for (const TPropertyInfo& info : object.PublishedProperties().Items()) {
        // A component's name is written on its object line; a sub-object's (a font's face) is a
        // property like any other.
        if (info.name == "Name" && dynamic_cast<TComponent*>(&object) != nullptr) {
            continue;
        }
        if (info.object) {
            if (TPersistent* sub = info.object(object)) {
                WriteProperties(out, *sub, prefix + info.name + ".", indent, context);
            }
            continue;
        }
        // A property without a getter or a stored test is never written, and one whose stored test
        // is false equals its default and is skipped.
        if (info.get && info.stored && info.stored(object, context)) {
            out << indent << prefix << info.name << " = " << Format(info.get(object, context)) << "\n";
        }
    }
}

void WriteObject(std::ostringstream& out, TComponent* component, TComponent* root, const std::string& indent)
{
    // The context carries the root, so reference and event properties write names of the root's
    // components and methods.
    TStreamContext context;
    context.root = root;
    out << indent << "object " << component->Name().str() << ": " << component->ClassName() << "\n";
    WriteProperties(out, *component, "", indent + "  ", context);
    // Children are found among the components the root owns, not the ones this component owns.
    // Each goes under its parent component, or straight under the root when it has none, and
    // always after the parent's own properties.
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

// The root is both the object written first and the owner whose components are nested inside it.
std::string WriteFormText(TComponent* root)
{
    std::ostringstream out;
    WriteObject(out, root, root, "");
    return out.str();
}
