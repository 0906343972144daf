/*
 * Keeps the dialog openers by visibility key and the main-window hooks by action, each in its own
 * map. A lookup returns a pointer into its map, or null when the entry is missing or holds an
 * empty function, so an empty opener counts as not installed.
 */
#include "FunctionRegistry.h"


namespace brindler {

void FunctionRegistry::addFunction(const QString &key, FunctionOpener opener)
{
    // A second call with the same key replaces the earlier opener.
    m_functions[key] = std::move(opener);
}

const FunctionOpener *FunctionRegistry::function(const QString &key) const
{
    const auto found = m_functions.find(key);
    return found == m_functions.end() || !found->second ? nullptr : &found->second;
}

void FunctionRegistry::setAction(MainWindowAction action, MainWindowHook hook)
{
    m_actions[action] = std::move(hook);
}

const MainWindowHook *FunctionRegistry::action(MainWindowAction action) const
{
    const auto found = m_actions.find(action);
    return found == m_actions.end() || !found->second ? nullptr : &found->second;
}

QString functionKeyOf(const QPushButton &button)
{
    return button.property(FunctionKeyProperty).toString();
}

QString modeOf(const QString &key)
{
    // Only one trailing dot is removed: "91." gives "91", and a key without a dot comes back
    // unchanged.
    return key.endsWith(QLatin1Char('.')) ? key.chopped(1) : key;
}

QString modeOf(const QPushButton &button)
{
    return modeOf(functionKeyOf(button));
}

} // namespace brindler
