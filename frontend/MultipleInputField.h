#ifndef DREL_MULTIPLEINPUTFIELD_H
#define DREL_MULTIPLEINPUTFIELD_H

#include <X11/Intrinsic.h>

#include <vector>

namespace drel {

// Several labelled text fields laid out in columns, under an optional heading. Each field's
// label text is also the label widget's name; the text widgets are all named "text".
class MultipleInputField {
public:
    // rowName: the name of the row that holds the pairs (null gives "row"); label: an optional
    // heading; the pairs take count / columnDivisor columns; frame: inside a frame named "frame".
    MultipleInputField(Widget parent, const char* rowName, const char* label, int count,
                       const char* const* labels, unsigned char orientation, int columnDivisor,
                       bool frame);

    // A new array with a copy of every field's text, in order; the caller frees both with
    // delete[] (freeValues does it).
    char** getValues() const;
    static void freeValues(char** values, int count);
    // One text per field, in order.
    void setValues(const char* const* texts);

    // The text of one field (0-based); the caller frees it with XtFree. Null outside the range.
    char* getValue(int index) const;
    // The decimal integer / number a field (0-based) starts with; defaultValue when there is
    // none, it does not fit, or the index is outside the range (see InputField).
    int getInt(int index, int defaultValue) const;
    double getDouble(int index, double defaultValue) const;

    int count() const { return static_cast<int>(_texts.size()); }
    Widget row() const { return _row; }
    // The text widget of a field (0-based); null outside the range.
    Widget text(int index) const;

    MultipleInputField(const MultipleInputField&) = delete;
    MultipleInputField& operator=(const MultipleInputField&) = delete;

private:
    Widget _row = nullptr;
    // The widgets belong to the widget tree.
    std::vector<Widget> _texts;
};

} // namespace drel

#endif
