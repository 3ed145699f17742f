// Row structs of the AppBridge list models. Each is a Q_GADGET whose
// properties are the roles a QML delegate reads.
//
// Rows listed with only `id` and `text` are filled in by the module that builds
// them, together with the pages that show them.
#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QVariantList>

// Has the two things RowModel asks of a row: a static meta object, whose property order numbers
// the roles, and an operator==, which set_rows() uses to skip unchanged rows. A toast replaced at
// its index by one with the same text and alert therefore sends no signal.
struct ToastRow
{
    // Q_GADGET ends in a private section, so the `public:` below it is needed even in a struct;
    // without it RowModel users could not reach the members.
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool alert MEMBER alert)
public:
    QString text;
    bool alert = false;
    // Compares every member, also one that has no Q_PROPERTY. If only such a member changed,
    // set_rows() would send dataChanged with an empty role list, which Qt reads as all roles
    // changed.
    bool operator==(const ToastRow&) const = default;
};

// The single property is role Qt::UserRole + 0, so get() on a valid row gives a map with the one
// key `text`.
struct TextRow
{
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
public:
    QString text;
    bool operator==(const TextRow&) const = default;
};

// Roles follow the property order: time 256, text 257, detail 258, read 259. Marking an entry as
// read makes set_rows() report role 259 alone, so bindings on the texts are left as they are.
struct NotificationEntry
{
    Q_GADGET
    Q_PROPERTY(QString time MEMBER time)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(bool read MEMBER read)
public:
    QString time;
    QString text;
    QString detail;
    bool read = false;
    bool operator==(const NotificationEntry&) const = default;
};

// RowModel matches rows by index and does not look at `id`. When pins A, B, C become B, C, row 0
// is rewritten to B, row 1 to C, and row 2 is removed; a delegate must not assume that its row
// keeps the same pin.
struct SharedPinRow
{
    Q_GADGET
    Q_PROPERTY(float x MEMBER x)
    Q_PROPERTY(float y MEMBER y)
    Q_PROPERTY(int kind MEMBER kind)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString owner MEMBER owner)
    Q_PROPERTY(QString expires MEMBER expires)
    Q_PROPERTY(bool mine MEMBER mine)
public:
    // Compared exactly, so the smallest move counts as a change. A NaN never equals itself and
    // would make the row count as changed on each refresh.
    float x = 0.0f;
    float y = 0.0f;
    int kind = 0;
    QString id;
    QString label;
    QString owner;
    QString expires;
    bool mine = false;
    bool operator==(const SharedPinRow&) const = default;
};

// Neighbouring changed rows share one signal, others do not: switching layers 0 and 2 with layer 1
// unchanged sends two, for rows 0..0 and 2..2.
struct MapLayerRow
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(bool on MEMBER on)
public:
    QString id;
    QString label;
    bool on = false;
    bool operator==(const MapLayerRow&) const = default;
};

// MapShapeMarker is an alias of this struct, so a property added here also becomes a role of the
// minimap's shapes. A new colour alone leaves `commands` out of the reported roles, and the
// outline need not be parsed again.
struct ZonePathRow
{
    Q_GADGET
    Q_PROPERTY(QString commands MEMBER commands)
    Q_PROPERTY(QColor fill MEMBER fill)
    Q_PROPERTY(QColor stroke MEMBER stroke)
public:
    QString commands;
    // A default QColor is invalid, which is not equal to black. Equality also looks at the colour
    // spec, so the same shade stored once as RGB and once as HSV counts as a change.
    QColor fill;
    QColor stroke;
    bool operator==(const ZonePathRow&) const = default;
};

// Also used under the name MapLabelMarker, whose rows are in map units. The struct does not record
// the unit of x and y, so it depends on the model that holds the row.
struct MapLabel
{
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(float x MEMBER x)
    Q_PROPERTY(float y MEMBER y)
    Q_PROPERTY(bool small MEMBER small)
public:
    QString text;
    QColor color;
    float x = 0.0f;
    float y = 0.0f;
    bool small = false;
    bool operator==(const MapLabel&) const = default;
};

// One `size` serves the tile, with no separate width and height. When only x and y change, `image`
// is not reported, so a binding on the picture's source is not evaluated again.
struct MapTileRow
{
    Q_GADGET
    Q_PROPERTY(QString image MEMBER image)
    Q_PROPERTY(float x MEMBER x)
    Q_PROPERTY(float y MEMBER y)
    Q_PROPERTY(float size MEMBER size)
public:
    QString image;
    float x = 0.0f;
    float y = 0.0f;
    float size = 0.0f;
    bool operator==(const MapTileRow&) const = default;
};

// `ok` starts false, so a row built from a text alone reads as a check that has not passed.
struct VoiceCheckRow
{
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool ok MEMBER ok)
public:
    QString text;
    bool ok = false;
    bool operator==(const VoiceCheckRow&) const = default;
};

// The selection is part of the row, and the struct does not limit it to one player. Moving it from
// row 1 to row 3 means clearing one flag and setting the other in the list given to set_rows().
struct AdminPlayerRow
{
    Q_GADGET
    Q_PROPERTY(QString steam_id MEMBER steam_id)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool selected MEMBER selected)
public:
    // Kept as text because a 64-bit Steam ID lies above 2^53, where a JavaScript number in QML
    // would lose its last digits.
    QString steam_id;
    QString detail;
    QString title;
    bool selected = false;
    bool operator==(const AdminPlayerRow&) const = default;
};

// `owner` is a flag here, while the role of the same name in SharedPinRow is a text, so a delegate
// cannot be shared between the two without care.
struct AdminTeamRow
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString steam_id MEMBER steam_id)
    Q_PROPERTY(QString line MEMBER line)
    Q_PROPERTY(bool online MEMBER online)
    Q_PROPERTY(bool owner MEMBER owner)
public:
    QString name;
    QString steam_id;
    QString line;
    bool online = false;
    bool owner = false;
    bool operator==(const AdminTeamRow&) const = default;
};

// The `count` role is this row's own number; the model's `count` property is the number of rows.
// `size` is a text, unlike the float in MapTileRow.
struct BagCorpseRow
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString size MEMBER size)
    Q_PROPERTY(int count MEMBER count)
public:
    QString id;
    QString name;
    QString size;
    int count = 0;
    bool operator==(const BagCorpseRow&) const = default;
};

// MyTopUpRow is an alias, not a second type: a role added or renamed here changes the top-up
// history as well as the ledger.
struct CoinLedgerRow
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QString time MEMBER time)
    Q_PROPERTY(bool positive MEMBER positive)
public:
    QString title;
    QString detail;
    QString time;
    // Held apart from the texts. It starts false, so code that builds a positive line must set it.
    bool positive = false;
    bool operator==(const CoinLedgerRow&) const = default;
};

// `name` and `incoming` are the pair that SocialRules::friend_request_text() takes. Left at its
// default, `incoming` selects the wording for a request the player sent.
struct FriendRequestRow
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString steam_id MEMBER steam_id)
    Q_PROPERTY(bool incoming MEMBER incoming)
public:
    QString name;
    QString steam_id;
    bool incoming = false;
    bool operator==(const FriendRequestRow&) const = default;
};

// `i_share` and `shares_with_me` are the two directions of sharing and are stored independently,
// so each of the four combinations can occur and neither may be derived from the other.
struct FriendRow
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString steam_id MEMBER steam_id)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(bool i_share MEMBER i_share)
    Q_PROPERTY(bool online MEMBER online)
    Q_PROPERTY(bool shares_with_me MEMBER shares_with_me)
public:
    QString name;
    QString steam_id;
    QString status;
    bool i_share = false;
    bool online = false;
    bool shares_with_me = false;
    bool operator==(const FriendRow&) const = default;
};

// `odds` arrives as text, while `price` is a plain number that the reader has to format.
struct LootBoxRow
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString odds MEMBER odds)
    Q_PROPERTY(int price MEMBER price)
public:
    QString id;
    QString name;
    QString odds;
    int price = 0;
    bool operator==(const LootBoxRow&) const = default;
};

// A top-up of the player's own history reads as a line of the coin ledger.
using MyTopUpRow = CoinLedgerRow;

// Role numbers come from the order of the properties: steam_id is 256 and label 257. A property
// added above them shifts both, so code should find roles by name.
struct OnlinePlayerRow
{
    Q_GADGET
    Q_PROPERTY(QString steam_id MEMBER steam_id)
    Q_PROPERTY(QString label MEMBER label)
public:
    QString steam_id;
    QString label;
    bool operator==(const OnlinePlayerRow&) const = default;
};

// `dist` is a text, so it cannot be compared as a distance. `me` is the flag
// SocialRules::party_member_name() takes to mark the player's own name.
struct PartyMemberRow
{
    Q_GADGET
    Q_PROPERTY(QString dist MEMBER dist)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(float health MEMBER health)
    Q_PROPERTY(float stamina MEMBER stamina)
    Q_PROPERTY(bool me MEMBER me)
public:
    QString dist;
    QString name;
    QString detail;
    // Starts at 0, so an unset value looks the same as no health at all; HudPartyRow starts at -1
    // instead.
    float health = 0.0f;
    float stamina = 0.0f;
    bool me = false;
    bool operator==(const PartyMemberRow&) const = default;
};

// One track's reward at one pass level.
struct PassRewardCell
{
    Q_GADGET
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(bool claimed MEMBER claimed)
    Q_PROPERTY(bool has_reward MEMBER has_reward)
    Q_PROPERTY(bool unlocked MEMBER unlocked)
public:
    QString icon;
    QString label;
    bool claimed = false;
    bool has_reward = false;
    bool unlocked = false;
    // Needed although cells are not rows of a model: they sit inside QVariants in
    // PassLevelRow::rewards, and QVariant compares them through this operator. Without it equal
    // copies would count as different, and each refresh would report all rewards as changed.
    bool operator==(const PassRewardCell&) const = default;
};

// The whole `rewards` list is one role. Claiming a single cell therefore reports the full list,
// and everything bound to it in that level is evaluated again.
struct PassLevelRow
{
    Q_GADGET
    Q_PROPERTY(QVariantList rewards MEMBER rewards)
    Q_PROPERTY(int level MEMBER level)
    Q_PROPERTY(bool reached MEMBER reached)
public:
    QVariantList rewards; // PassRewardCell values, one per track
    int level = 0;
    bool reached = false;
    bool operator==(const PassLevelRow&) const = default;
};

// The numbers start at 0, so a cost, price or slot count that was never set cannot be told from a
// real zero.
struct PassTierRow
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int cost MEMBER cost)
    Q_PROPERTY(int price MEMBER price)
    Q_PROPERTY(int slot_count MEMBER slot_count)
    Q_PROPERTY(bool owned MEMBER owned)
public:
    QString id;
    QString name;
    int cost = 0;
    int price = 0;
    int slot_count = 0; // "slots" is a Qt keyword
    bool owned = false;
    bool operator==(const PassTierRow&) const = default;
};

// `number` is stored in the row rather than taken from the model index. `done` and `locked` are
// separate flags, and the struct does not rule out both being set.
struct PrimeQuestStepRow
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(int number MEMBER number)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(bool done MEMBER done)
    Q_PROPERTY(bool locked MEMBER locked)
public:
    QString id;
    int number = 0;
    QString label;
    QString detail;
    bool done = false;
    bool locked = false;
    bool operator==(const PrimeQuestStepRow&) const = default;
};

// One row of the Prime progress card: the route, the passed conditions and
// the growth deadline.
struct PrimeProgressRow
{
    Q_GADGET
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString state MEMBER state)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(float progress MEMBER progress)
public:
    QString icon;
    // The default is empty, which is none of the three values, so whoever builds the row must set
    // it. As a plain string, a misspelt state still compiles.
    QString state; // "done", "now" or "bad"
    QString detail;
    QString title;
    float progress = 0.0f;
    bool operator==(const PrimeProgressRow&) const = default;
};

// Differs from BagCorpseRow in its last property: role 259 is `price` here and `count` there. The
// separate types keep the two models from being assigned to each other by mistake.
struct ShopCorpseRow
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString size MEMBER size)
    Q_PROPERTY(int price MEMBER price)
public:
    QString id;
    QString name;
    QString size;
    int price = 0;
    bool operator==(const ShopCorpseRow&) const = default;
};

// The operation card of the storage tab; the model holds one while the stash
// state carries an operation.
struct StashOpRow
{
    Q_GADGET
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString hint MEMBER hint)
    Q_PROPERTY(bool waiting MEMBER waiting)
    Q_PROPERTY(int result MEMBER result)
public:
    QString icon;
    QString title;
    QString text; // the title, or the service's message once there is one
    QString hint;
    bool waiting = false;
    // 0 alone does not tell "none" from "under way", so a reader that needs the difference must
    // look at another field as well.
    int result = 0; // 0 none or under way, 1 done, 2 failed or cancelled
    bool operator==(const StashOpRow&) const = default;
};

// The flags all start false, so a default row claims to be neither empty nor idle; a free slot has
// to set `empty` itself.
struct StashSlotRow
{
    Q_GADGET
    Q_PROPERTY(int slot MEMBER slot)
    Q_PROPERTY(QString badge MEMBER badge)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QString species_id MEMBER species_id)
    Q_PROPERTY(QString action MEMBER action)
    Q_PROPERTY(QString action_label MEMBER action_label)
    Q_PROPERTY(bool empty MEMBER empty)
    Q_PROPERTY(bool can_act MEMBER can_act)
    Q_PROPERTY(bool can_swap MEMBER can_swap)
    Q_PROPERTY(bool idle MEMBER idle)
public:
    // Model rows count from 0, so with the slots listed in order slot 1 is row 0. The default 0 is
    // no valid slot number.
    int slot = 0; // 1-based
    QString badge;
    QString title;
    QString detail;
    QString species_id;
    QString action;
    QString action_label;
    bool empty = false;
    bool can_act = false;
    bool can_swap = false;
    bool idle = false;
    bool operator==(const StashSlotRow&) const = default;
};

struct TopUpPackageRow
{
    Q_GADGET
    Q_PROPERTY(QString bonus MEMBER bonus)
    Q_PROPERTY(int baht MEMBER baht)
    Q_PROPERTY(int coins MEMBER coins)
public:
    QString bonus;
    // TopUpRules takes a number below 0 as not given, but this default counts as given:
    // package_usable(true, 0, 0) is true. A missing baht or coins value must be stored as negative
    // to block the card.
    int baht = 0;
    int coins = 0;
    bool operator==(const TopUpPackageRow&) const = default;
};

struct TopUpReviewRow
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QString slip MEMBER slip)
    Q_PROPERTY(bool pending MEMBER pending)
public:
    QString id;
    QString title;
    QString detail;
    // Only the address is compared. If the picture behind it changed while the address stayed the
    // same, the rows would be equal and no delegate would be told.
    QString slip; // image://bridge/ address of the slip picture; empty without one
    bool pending = false;
    bool operator==(const TopUpReviewRow&) const = default;
};

// RowModel does not override setData(), so a delegate cannot tick `checked` through the model; the
// new state has to come back in through set_rows().
struct AdminPrimeConditionRow
{
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(bool checked MEMBER checked)
public:
    QString label;
    bool checked = false;
    bool operator==(const AdminPrimeConditionRow&) const = default;
};

struct PositionRow
{
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString species MEMBER species)
    Q_PROPERTY(float heading MEMBER heading)
    Q_PROPERTY(float x MEMBER x)
    Q_PROPERTY(float y MEMBER y)
    Q_PROPERTY(bool own MEMBER own)
public:
    QString label;
    QString species; // lower case
    // Other rows keep 0, which is also a true heading of straight up, so test `own` before using
    // it. For the own row 90 points right and 180 down.
    float heading = 0.0f; // degrees, 0 up, clockwise; the own row only
    float x = 0.0f; // picture coordinates
    float y = 0.0f;
    bool own = false;
    bool operator==(const PositionRow&) const = default;
};

// Uses the same picture coordinates as PositionRow, so both can be placed with one scale.
// MapGroupMarker and MapPlayerMarker are in map units and cannot be mixed in.
struct MapMarker
{
    Q_GADGET
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(float x MEMBER x)
    Q_PROPERTY(float y MEMBER y)
    Q_PROPERTY(bool animal MEMBER animal)
public:
    QString icon;
    QString text;
    QColor color;
    float x = 0.0f; // picture coordinates
    float y = 0.0f;
    bool animal = false;
    bool operator==(const MapMarker&) const = default;
};

// Carries no state, only the id and its text; AdminPrimeConditionRow is the one with a `checked`
// flag.
struct PrimeConditionRow
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString text MEMBER text)
public:
    QString id;
    QString text;
    bool operator==(const PrimeConditionRow&) const = default;
};

// Has the same fields as PrimeConditionRow but is a type of its own, so either can gain a role
// without changing the other's model.
struct LootWeightRow
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString text MEMBER text)
public:
    QString id;
    QString text;
    bool operator==(const LootWeightRow&) const = default;
};

// `claimed` and `today` are independent, as today's reward may be claimed or not. When `today`
// moves from row 2 to row 3 and nothing else changes, one signal covers rows 2..3 with that role
// only.
struct DailyRewardDayRow
{
    Q_GADGET
    Q_PROPERTY(QString coins MEMBER coins)
    Q_PROPERTY(QString day MEMBER day)
    Q_PROPERTY(bool claimed MEMBER claimed)
    Q_PROPERTY(bool today MEMBER today)
public:
    QString coins;
    QString day;
    bool claimed = false;
    bool today = false;
    bool operator==(const DailyRewardDayRow&) const = default;
};

// An item added at the top of three different ones is not seen as an insert at row 0: rows 0 to 2
// are reported as changed and row 3 is inserted, so an insert animation plays at the end.
struct NewsRow
{
    Q_GADGET
    Q_PROPERTY(QString when MEMBER when)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool highlight MEMBER highlight)
public:
    QString when;
    QString text;
    bool highlight = false;
    bool operator==(const NewsRow&) const = default;
};

struct SpeciesRow
{
    Q_GADGET
    Q_PROPERTY(QString count_text MEMBER count_text)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString species MEMBER species)
public:
    // Already text: sorting by it would put "10" before "9".
    QString count_text;
    QString name;
    QString species;
    bool operator==(const SpeciesRow&) const = default;
};

struct HudStyleRow
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(int number MEMBER number)
    Q_PROPERTY(int group MEMBER group)
public:
    QString id;
    QString text; // the style's name
    QString description;
    int number = 0; // 1-based place in the list of styles
    // With three to a row, styles 1 to 3 share a group and style 4 begins the next.
    int group = 0; // the picker row it sits in: three styles per row
    bool operator==(const HudStyleRow&) const = default;
};

struct NotifyTopicRow
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool on MEMBER on)
public:
    QString id; // the category key
    QString text; // its label
    // Starts true, unlike MapLayerRow::on, so a topic built without a stored choice reads as
    // switched on.
    bool on = true;
    bool operator==(const NotifyTopicRow&) const = default;
};

// `revealed` is the last role, so its later change from false to true can be reported alone. The
// delegate then stays alive and can animate from the hidden to the shown state.
struct KillFeedRow
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString killer_name MEMBER killer_name)
    Q_PROPERTY(QString killer_species MEMBER killer_species)
    Q_PROPERTY(QString killer_species_key MEMBER killer_species_key)
    Q_PROPERTY(QString victim_name MEMBER victim_name)
    Q_PROPERTY(QString victim_species MEMBER victim_species)
    Q_PROPERTY(QString victim_species_key MEMBER victim_species_key)
    Q_PROPERTY(bool has_killer MEMBER has_killer)
    Q_PROPERTY(bool revealed MEMBER revealed)
public:
    QString id;
    QString killer_name;
    QString killer_species;
    QString killer_species_key; // lower case: picks the picture
    QString victim_name;
    QString victim_species;
    QString victim_species_key;
    // Test this before showing the killer fields, which are empty strings unless they were filled
    // in.
    bool has_killer = false; // a kill by another player whose record was sent
    bool revealed = false; // set 40 ms after the row arrives
    bool operator==(const KillFeedRow&) const = default;
};

// ---- overlay windows over the game ----------------------------------------

struct HudStatRow
{
    Q_GADGET
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(float value MEMBER value)
    Q_PROPERTY(bool warn MEMBER warn)
public:
    QString icon;
    QString label;
    QColor color;
    // Test for a value below 0 before scaling a bar: 0 is an empty bar, 0.25 a quarter, and -1
    // would give a negative width.
    float value = -1.0f; // fraction 0..1; -1 when the service sent none
    bool warn = false;
    bool operator==(const HudStatRow&) const = default;
};

// One party member as the party window draws it; the texts come formatted.
struct HudPartyRow
{
    Q_GADGET
    Q_PROPERTY(QString dist_text MEMBER dist_text)
    Q_PROPERTY(QString name_text MEMBER name_text)
    Q_PROPERTY(QString stats_text MEMBER stats_text)
    Q_PROPERTY(float health MEMBER health)
    Q_PROPERTY(float stamina MEMBER stamina)
    Q_PROPERTY(bool in_game MEMBER in_game)
    Q_PROPERTY(bool low_health MEMBER low_health)
public:
    QString dist_text;
    QString name_text;
    QString stats_text;
    float health = -1.0f;
    float stamina = -1.0f;
    bool in_game = false;
    // Not worked out from `health` here; the two are set separately and must be kept in step by
    // whoever builds the row.
    bool low_health = false;
    bool operator==(const HudPartyRow&) const = default;
};

// The HUD minimap's marker lists, in map units. Shapes and labels are the
// map page's zone outlines and labels.
using MapShapeMarker = ZonePathRow;
using MapLabelMarker = MapLabel;

// Has both a position and a `major` flag, but no id, so two groups with equal fields cannot be
// told apart.
struct MapGroupMarker
{
    Q_GADGET
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(float x MEMBER x)
    Q_PROPERTY(float y MEMBER y)
    Q_PROPERTY(bool major MEMBER major)
public:
    QString icon;
    QString name;
    QColor color;
    float x = 0.0f;
    float y = 0.0f;
    bool major = false;
    bool operator==(const MapGroupMarker&) const = default;
};

// Close to PositionRow but with other role names: `name` and `is_self` here, `label` and `own`
// there. A delegate written for one does not find its roles in the other.
struct MapPlayerMarker
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString species MEMBER species)
    Q_PROPERTY(float heading MEMBER heading)
    Q_PROPERTY(float x MEMBER x)
    Q_PROPERTY(float y MEMBER y)
    Q_PROPERTY(bool is_self MEMBER is_self)
public:
    QString name;
    QString species;
    float heading = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    bool is_self = false;
    bool operator==(const MapPlayerMarker&) const = default;
};

// The big map disc's rows, centred on (x, y) in pixels of the open disc.
struct BigMapLabel
{
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(float x MEMBER x)
    Q_PROPERTY(float y MEMBER y)
    Q_PROPERTY(bool small MEMBER small)
public:
    QString text;
    // The centre in disc pixels, not map units, so a MapLabel position has to be converted before
    // it is stored here.
    float x = 0.0f;
    float y = 0.0f;
    bool small = false;
    bool operator==(const BigMapLabel&) const = default;
};

// As x and y give the centre, an item 20 pixels wide with x = 100 has its left edge at 90.
struct BigMapMarker
{
    Q_GADGET
    Q_PROPERTY(QString glyph MEMBER glyph)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(float x MEMBER x)
    Q_PROPERTY(float y MEMBER y)
public:
    QString glyph;
    QColor color;
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const BigMapMarker&) const = default;
};
