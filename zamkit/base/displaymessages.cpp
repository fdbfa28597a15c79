// The message database of a display and its current language.  The
// database file may come from the working directory, $ZAMPATH, $ZAMDB or a
// resource any client can set, so a translation is used as a printf format
// only when it takes the same arguments as the text the program wrote.
#include <zamkit/base/display.h>

#include <zamkit/base/messagedatabase.h>
#include <zamkit/base/symbol.h>

#include <string>

void ZamDisplay::initDatabase()
{
    const char* language = getEnvOrResource("ZAMLANG", "lang", "english");
    language_ = ZamGetSymbol(language && *language ? language : "english", 1);
    const char* file = getEnvOrResource("ZAMDB", "messageDB", "zamkit.dbm");
    delete messageDatabase_;
    messageDatabase_ = new ZamMessageDatabase;
    if (const char* found = findInPath(file && *file ? file : "zamkit.dbm", 0)) {
        std::string path = found;
        messageDatabase_->read(path.c_str());
    }
}

void ZamDisplay::destroyMessageDatabase()
{
    delete messageDatabase_;
    messageDatabase_ = nullptr;
}

const char* ZamDisplay::getMessage(const char* key) const
{
    if (!messageDatabase_ || !key)
        return key;
    const char* text = messageDatabase_->getMessage(key, language_);
    return text ? text : key;
}

const char* ZamDisplay::getMessageFormat(const char* key, const char* model) const
{
    const char* text = getMessage(key);
    if (text == key || ZamSameConversions(text, model ? model : key))
        return text;
    return key;
}

void ZamDisplay::setCurrentLanguage(ZamSymbol* language)
{
    language_ = language;
    // Callbacks added by a callback wait for the next change.
    std::size_t count = languageCallbacks_.size();
    for (std::size_t i = 0; i < count; i++) {
        auto [function, arg] = languageCallbacks_[i];
        function(arg);
    }
}

void ZamDisplay::addChangeLanguageCallback(void (*function)(void*), void* arg)
{
    if (function)
        languageCallbacks_.emplace_back(function, arg);
}
