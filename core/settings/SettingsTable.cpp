/*
 * Holds the table of settings and the table of key ranges, both fixed at compile time, and the
 * lookups over them. The settings store asks FindSettingDef for an id's kind, name and default,
 * and FindSettingKeyRange for the key and root it is kept under. The two tables are tied by id
 * only, so two static assertions check that the settings are in id order and that each of them
 * falls in a range. The returned pointers refer to static data and stay valid for the whole run.
 */
#include "core/settings/SettingsTable.h"

#include <algorithm>
#include <iterator>

namespace {

// A number with one default at every colour depth. The low-colour field stays 0 because the Fixed
// rule does not read it.
constexpr SSettingDef Number(int id, const char *name, int value)
{
    return {id, name, SettingType::Number, SettingDefault::Fixed, value, 0, nullptr};
}

// Keeps both defaults in the entry; the store picks one by its colour depth. For id 41 that is
// 0x8080FF, a light red, above 8 bits per pixel and 0x0000FF, pure red, at 8 or less.
constexpr SSettingDef Color(int id, const char *name, int value, int lowColorValue)
{
    return {id, name, SettingType::Number, SettingDefault::ByColorDepth, value, lowColorValue, nullptr};
}

// The entry keeps the pointers and copies no characters, so name and value must be literals or
// other static data. The store reads the default as Latin-1, so plain ASCII is the sure choice for
// it.
constexpr SSettingDef Text(int id, const char *name, const char *value)
{
    return {id, name, SettingType::Text, SettingDefault::Fixed, 0, 0, value};
}

// A text without a default: when nothing is stored, GetValue answers false and leaves the caller's
// text alone, and GetText returns an empty text.
constexpr SSettingDef Text(int id, const char *name)
{
    return {id, name, SettingType::Text, SettingDefault::None, 0, 0, nullptr};
}

// The name is empty rather than null, and GetValueName returns before it would use it. With the
// rule None, GetDefault answers true for a key id, while for a text id it answers false.
constexpr SSettingDef Key(int id)
{
    return {id, "", SettingType::Key, SettingDefault::None, 0, 0, nullptr};
}

// Colours are 0x00BBGGRR values.
constexpr SSettingDef kSettings[] = {
    // The base key
    Text(1, "InstallDir"),
    Number(2, "InstallId", -1),
    Number(3, "UserInstallId", -1),

    // Options
    Key(4),
    Number(5, "ReviewWarningDefault", 0),
    Number(6, "ProbabilitySpec", 1),
    Number(7, "AdminModeWarning", 1),
    Number(8, "HelpFacility", 1),
    {9, "HelpUseSimpleInterface", SettingType::Number, SettingDefault::OnNT6, 0, 0, nullptr},
    Number(10, "HelpFirstUse", 1),
    Number(11, "HelpDisableSubTopics", 0),
    Text(12, "DefaultFormTemplate", "quillestraRiskTemplate.dot"),
    Number(13, "RiskModelWarning", 1),
    Number(14, "RiskModelSyncCheck", 1),
    Number(15, "RiskModelSyncCheckSecurity", 1),
    Number(16, "AutoSaveFileEnable", 1),
    Number(17, "AutoSaveFileMinutes", 15),
    Number(18, "AutoSaveFilePrompt", 1),
    Number(19, "AutoSaveDictEnable", 1),
    Number(20, "AutoSaveDictMinutes", 10),
    Number(21, "AutoSaveTimeoutSeconds", 10),
    Number(22, "AutoSaveWaitSeconds", 10),
    Number(23, "ShowPostAssessment", 1),
    Number(24, "NumberedItems", 1),
    Number(25, "NumberedItemsInAnalysis", 1),
    Text(26, "UnspecifiedItemText", "<None>"),
    Number(27, "MiscValue", 0),
    Number(28, "AnalysisSplitPos", 325),
    Number(29, "ShowHiddenItems", 0),
    Number(30, "DictionarySyncCheck", 1),
    Number(31, "DictionarySyncCheckNoPrompt", 0),
    Number(32, "FirstRun", 1),
    Number(33, "WelcomeDialog", 1),
    Number(34, "Splash", 1),
    Number(35, "Factor1AutoFill", 1),
    Number(36, "Factor2AutoFill", 0),
    Number(37, "Factor3AutoFill", 0),
    Number(38, "NormalColor", 0xFFFFFF),
    Number(39, "ReadOnlyColor", 0x80FFFF),
    Color(40, "IncompleteColor", 0xF0CAA6, 0xC0C0C0),
    Color(41, "FilteredColor", 0x8080FF, 0x0000FF),
    Color(42, "DisabledColor", 0xE4E4E4, 0xC0C0C0),
    Number(43, "ActiveColor", 0xC0C0FF),
    Text(44, "RiskAssessmentGridFont"),
    Text(45, "RiskAssessmentGuideFont"),
    Number(46, "UpdatesMode", 2),
    Number(47, "UpdatesRemindInterval", 15),
    Number(48, "UpdatesAutoInterval", 15),
    Number(49, "UpdatesLastCheck", 0),
    Number(50, "UpdatesFirstCheck", 0),
    Number(51, "IgnoreReadOnlyRisk", 0),
    Number(52, "OverAnalysisWarning", 1),
    Number(53, "OverAnalysisCount", 150),
    Number(54, "SpeedingAnalysisAlert", 1),
    Number(55, "SpeedingAnalysisCount", 30),
    Number(56, "ShowGridNavPane", 1),
    Number(57, "ShowGridDetailsPane", 1),
    Number(58, "GridZoomCustom1", 0),
    Number(59, "LastSubProcessView", 1),
    Number(60, "StartAnalysisDialogWidth", 0),
    Number(61, "StartAnalysisDialogHeight", 0),
    Number(62, "ForceFirstRun", 0),
    Number(63, "IgnoreFirstRun", 0),
    Text(64, "LastExportDir"),
    Text(65, "LastBackupFolder"),
    Text(66, "SubProcessType0", "Unspecified"),
    Text(67, "SubProcessType1", "Operation"),
    Text(68, "SubProcessType2", "Transport"),
    Text(69, "SubProcessType3", "Inspect"),
    Text(70, "SubProcessType4", "Delay"),
    Text(71, "SubProcessType5", "Store"),
    Text(72, "SubProcessType6", "Create"),
    Number(73, "DefaultLeanDataConfig", 0),
    Number(74, "DefaultLeanDistanceUnits", 3),
    Number(75, "DelayInfoAlert", 1),
    Number(76, "DelayAutoAdd", 1),
    Number(77, "LeanEnabled", 0),
    Number(78, "SubProcessViewAlert", 1),
    Number(79, "SharedLibraryMarkAlert", 1),
    Number(80, "SharedLibraryWizardAlert", 1),
    Number(81, "ResourceMenuStyle", 0),
    Number(82, "ConfirmLockedDictReplace", 1),
    Number(90, "AddNewItemsToDictionary", 1),
    Number(91, "RSSViewPosX", 0),
    Number(92, "RSSViewPosY", 0),
    Text(93, "LastXMLExportDir"),
    Number(94, "HyperlinkNoPreProcessing", 0),
    Number(95, "AltMethodSplitPos", 250),
    Number(96, "FileSizeWarningCount", 20),
    Number(97, "FileSizeWarningMB", 75),
    Number(98, "FileSizeWarning", 1),

    // Library, machine-wide
    Key(99),
    {100, "Local Path", SettingType::Text, SettingDefault::UserLibraryFolder, 0, 0, nullptr},
    Text(101, "Network Path"),
    Number(102, "Network TimeStamp", 0),
    Text(103, "Active Dictionary"),
    Text(104, "Default Risk Model"),

    // Reports
    Key(105),
    Number(106, "UseDefaultOrientation", 1),
    Text(107, "LeftHeader"),
    Text(108, "MidHeader"),
    Text(109, "RightHeader"),
    Text(110, "LeftFooter"),
    Text(111, "MidFooter"),
    Text(112, "RightFooter"),
    Number(113, "DetailsReport", 4),
    Number(114, "CoverReport", 2),
    Number(115, "DialogWidth", 0),
    Number(116, "DialogHeight", 0),
    Number(117, "ListColWidth_Name", 0),
    Number(118, "ListColWidth_Type", 0),
    Number(119, "ListColWidth_Favorite", 0),
    Number(120, "ListColWidth_Desc", 0),
    Number(121, "PreviewWidth", 0),
    Number(122, "PreviewHeight", 0),
    Number(123, "ColorRiskLevels", 1),
    Number(124, "Favorite", 0),
    Number(125, "FavoriteInit", 0),
    Number(126, "SortKey", 0),
    Number(127, "ListView", 0),

    // Library, the user's own
    Key(128),
    Text(129, "Active Dictionary"),
    Text(130, "Default Risk Model"),

    // Grid\Columns
    Key(131),
    Number(132, "ColumnWidth", -1),

    // Settings
    Key(133),

    // Spelling\Options
    Key(136),
    Number(137, "EngineInitialized", 0),
    Number(138, "SetDialogOrigin", 0),
    Number(139, "DialogOriginX", -1),
    Number(140, "DialogOriginY", -1),

    // Spelling\Languages, machine-wide
    Key(141),
    Text(142, "Lang%02dName"),
    Text(143, "Lang%02dCode"),
    Text(144, "Lang%02dFiles"),
    Number(145, "Lang%02dAllowAccentedCaps", 1),
    Number(146, "Lang%02dSplitContractedWords", 0),
    Number(147, "Lang%02dSplitWords", 0),
    Number(148, "Lang%02dCharSet", 1),

    // Resources, machine-wide
    Key(149),

    // Placeholder
    Key(152),

    // Library, machine-wide: the key under which library passwords are stored. Every installation
    // must use the same value, or stored passwords cannot travel between them; it is a setting rather
    // than a constant in the code, and its default is the value all existing files were written with.
    Text(153, "PasswordKey", "51FD575EA6102571"),
};

// The ranges do not overlap, and their order fixes the order of the store's key paths. Id 153
// shares the machine's Library key with 99 to 104 but needs its own entry, because a range is one
// unbroken run of ids. Ids 99 to 104 and 128 to 130 share a subkey and differ in root; 103 and 129
// even share a value name, so a read of 103 without a root meets the text stored for 129 first.
constexpr SSettingKeyRange kKeyRanges[] = {
    {1, 3, nullptr, RegistryRoot::CurrentUser},
    {4, 98, "Options", RegistryRoot::CurrentUser},
    {99, 104, "Library", RegistryRoot::LocalMachine},
    {105, 127, "Reports", RegistryRoot::CurrentUser},
    {128, 130, "Library", RegistryRoot::CurrentUser},
    {131, 132, "Grid\\Columns", RegistryRoot::CurrentUser},
    {133, 133, "Settings", RegistryRoot::CurrentUser},
    {136, 140, "Spelling\\Options", RegistryRoot::CurrentUser},
    {141, 148, "Spelling\\Languages", RegistryRoot::LocalMachine},
    {149, 149, "Resources", RegistryRoot::LocalMachine},
    {152, 152, "Placeholder", RegistryRoot::CurrentUser},
    {153, 153, "Library", RegistryRoot::LocalMachine},
};

// Runs at compile time, so an entry put in the wrong place stops the build instead of making
// FindSettingDef miss ids at run time. Equal neighbours count as sorted; for a repeated id the
// lookup would return the first entry.
constexpr bool IsSortedById()
{
    return std::is_sorted(std::begin(kSettings), std::end(kSettings), [](const SSettingDef &a, const SSettingDef &b) {
        return a.id < b.id;
    });
}
static_assert(IsSortedById(), "the settings table is looked up by binary search");

// Tests each setting against all ranges at compile time, at no cost to the running program. Adding
// a setting with id 134 would stop the build until a range covers it. The reverse is not asked
// for: ids 83 to 89 lie in the Options range without being defined.
constexpr bool EveryIdHasAKey()
{
    for (const SSettingDef &def : kSettings) {
        if (std::none_of(std::begin(kKeyRanges), std::end(kKeyRanges), [&def](const SSettingKeyRange &range) {
                return def.id >= range.firstId && def.id <= range.lastId;
            }))
            return false;
    }
    return true;
}
static_assert(EveryIdHasAKey(), "every setting must lie in a key range");

} // namespace

const SSettingDef *FindSettingDef(int id)
{
    // Finds the first entry whose id is not below the one asked for, which need not be a match: 85
    // lands on the entry for 90.
    const auto it =
        std::lower_bound(std::begin(kSettings), std::end(kSettings), id, [](const SSettingDef &def, int value) {
            return def.id < value;
        });
    // The end must be ruled out before the id is read: for 154 the search stops past the last
    // entry, where there is nothing to read. An entry with another id, as for 85, also gives
    // nullptr.
    return it != std::end(kSettings) && it->id == id ? it : nullptr;
}

// Both ends of a range belong to it, and since no two ranges overlap the first match is the only
// one. A result does not mean that the id is defined: 85 gets the Options range, while 134 and 150
// get nullptr.
const SSettingKeyRange *FindSettingKeyRange(int id)
{
    for (const SSettingKeyRange &range : kKeyRanges) {
        if (id >= range.firstId && id <= range.lastId)
            return &range;
    }
    return nullptr;
}

// The span views the same array that FindSettingKeyRange points into, which is what lets the store
// subtract the two pointers to get a position.
std::span<const SSettingKeyRange> SettingKeyRanges()
{
    return kKeyRanges;
}
