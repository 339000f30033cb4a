#ifndef DREL_INPUTFIELD_H
#define DREL_INPUTFIELD_H

#include <X11/Intrinsic.h>

namespace drel {

// A label and one text field in a row. The label text is also the label widget's name, so it
// can be addressed in resource specifications.
class InputField {
public:
    // rowName: the row's widget name (null gives "row"); orientation: XmHORIZONTAL or
    // XmVERTICAL; frame: put the row into a frame named "frame".
    InputField(Widget parent, const char* rowName, const char* label, const char* initialText,
               unsigned char orientation, bool frame);

    // The current text; the caller frees it with XtFree.
    char* getValue() const;
    void setValue(const char* text);

    // The decimal integer the text starts with (after blanks, with an optional sign);
    // defaultValue when there is none or it does not fit an int.
    int getInt(int defaultValue) const;
    // The decimal number the text starts with; defaultValue when there is none or it is beyond
    // the range of double.
    double getDouble(double defaultValue) const;

    Widget row() const { return _row; }
    Widget label() const { return _label; }
    Widget text() const { return _text; }

    InputField(const InputField&) = delete;
    InputField& operator=(const InputField&) = delete;

private:
    Widget _row = nullptr;
    Widget _label = nullptr;
    Widget _text = nullptr;
};

} // namespace drel

#endif
