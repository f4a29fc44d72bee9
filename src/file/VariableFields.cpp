#include "file/VariableFields.h"

namespace VariableFields {
namespace {

constexpr Source Variable(std::string_view name)
{
    return {Source::kVariable, name, {}, nullptr};
}

constexpr Source Setting(std::string_view name)
{
    return {Source::kHostSetting, name, {}, nullptr};
}

constexpr Source Constant(double x = 0, double y = 0, double z = 0)
{
    return {Source::kConstant, {}, {x, y, z}, nullptr};
}

constexpr Source Computed(OdDbVariable (*compute)(const OdDbDatabase&))
{
    return {Source::kComputed, {}, {}, compute};
}

OdDbVariable CreationDate(const OdDbDatabase& database)
{
    return database.getTDCREATE();
}

OdDbVariable UpdateDate(const OdDbDatabase& database)
{
    return database.getTDUPDATE();
}

// Not every drawing can give this point.
OdDbVariable PlanOfVar190(const OdDbDatabase& database)
{
    try {
        const auto point = database.get<OdGePoint3d>("VAR190");
        return OdGePoint2d{point.x, point.y};
    } catch (const OdError&) {
        return OdGePoint2d();
    }
}

template <class Value, void (*Set)(OdDbDatabase&, Value)> void With(OdDbDatabase& database, const OdDbVariable& value)
{
    Set(database, std::get<Value>(value));
}

// Whatever the file holds.
void TurnPlotStylesOn(OdDbDatabase& database, const OdDbVariable& /*stored*/)
{
    odDbSetPSTYLEMODE(database, true);
}

// A variable or setting whose meaning the format leaves open is named after the field that first carries it.
constexpr Field kFields[] = {
    {kStamp, Constant(2449861.4602), kIgnore},                                  // 1
    {kUInt16, Setting("HOSTSET002"), kIgnore},                                  // 2
    {kAngle, Variable("VAR003"), kSet},                                         // 3
    {kBool, Variable("VAR004"), kSetAsBool},                                    // 4
    {kBool, Setting("HOSTSET005"), kIgnore},                                    // 5
    {kUInt16, Variable("VAR006"), kSet},                                        // 6
    {kBool, Setting("HOSTSET007"), kIgnore},                                    // 7
    {kUInt16, Variable("AUNITS"), kSet},                                        // 8
    {kUInt16, Variable("AUPREC"), kSet},                                        // 9
    {kBool, Constant(0), kIgnore},                                              // 10
    {kPoint2d, Constant(0, 0), kIgnore},                                        // 11
    {kBool, Setting("HOSTSET012"), kIgnore},                                    // 12
    {kColor, Variable("CECOLOR"), kSet},                                        // 13
    {kLinetypeName, Variable("CELTYPE"), kSet},                                 // 14
    {kDouble, Variable("VAR015"), kSet},                                        // 15
    {kDouble, Variable("VAR016"), kSet},                                        // 16
    {kLayerName, Variable("CLAYER"), kSet},                                     // 17
    {kString, Variable("VAR018"), kIgnore},                                     // 18
    {kUInt16, Setting("HOSTSET019"), kIgnore},                                  // 19
    {kUInt16, Variable("VAR020"), kIgnore},                                     // 20
    {kUInt16, Variable("VAR021"), kIgnore},                                     // 21
    {kUInt16, Constant(0), kIgnore},                                            // 22
    {kBool, Variable("DIMALT"), kSetAsBool},                                    // 23
    {kUInt16, Variable("DIMALTD"), kSet},                                       // 24
    {kDouble, Variable("DIMALTF"), kSet},                                       // 25
    {kString, Variable("DIMAPOST"), kSet},                                      // 26
    {kBool, Variable("VAR027"), kSetAsBool},                                    // 27
    {kDouble, Variable("DIMASZ"), kSet},                                        // 28
    {kBlockName, Variable("DIMBLK"), kSet},                                     // 29
    {kBlockName, Variable("DIMBLK1"), kSet},                                    // 30
    {kBlockName, Variable("DIMBLK2"), kSet},                                    // 31
    {kDouble, Variable("DIMCEN"), kSet},                                        // 32
    {kColor, Variable("DIMCLRD"), kSet},                                        // 33
    {kColor, Variable("DIMCLRE"), kSet},                                        // 34
    {kColor, Variable("DIMCLRT"), kSet},                                        // 35
    {kDouble, Variable("DIMDLE"), kSet},                                        // 36
    {kDouble, Variable("DIMDLI"), kSet},                                        // 37
    {kDouble, Variable("DIMEXE"), kSet},                                        // 38
    {kDouble, Variable("DIMEXO"), kSet},                                        // 39
    {kDouble, Variable("DIMGAP"), kSet},                                        // 40
    {kInt16, Constant(-1), kIgnore},                                            // 41
    {kDouble, Variable("DIMLFAC"), kSet},                                       // 42
    {kBool, Variable("DIMLIM"), kSetAsBool},                                    // 43
    {kUInt16, Constant(0), kIgnore},                                            // 44
    {kUInt16, Constant(0), kIgnore},                                            // 45
    {kUInt32, Constant(0), kIgnore},                                            // 46
    {kString, Variable("DIMPOST"), kSet},                                       // 47
    {kDouble, Variable("DIMRND"), kSet},                                        // 48
    {kBool, Variable("DIMSAH"), kSetAsBool},                                    // 49
    {kDouble, Variable("DIMSCALE"), kSet},                                      // 50
    {kBool, Variable("DIMSE1"), kSetAsBool},                                    // 51
    {kBool, Variable("DIMSE2"), kSetAsBool},                                    // 52
    {kBool, Variable("VAR053"), kSetAsBool},                                    // 53
    {kBool, Variable("DIMSOXD"), kSetAsBool},                                   // 54
    {kDimStyleName, Variable("DIMSTYLE"), kSetLast},                            // 55
    {kUInt16, Variable("DIMTAD"), kSet},                                        // 56
    {kDouble, Variable("DIMTFAC"), kSet},                                       // 57
    {kBool, Variable("DIMTIH"), kSetAsBool},                                    // 58
    {kBool, Variable("DIMTIX"), kSetAsBool},                                    // 59
    {kDouble, Variable("DIMTM"), kSet},                                         // 60
    {kString, Constant(), kIgnore},                                             // 61
    {kUInt16, Variable("DIMTOFL"), kSetAsBool},                                 // 62
    {kUInt16, Variable("DIMTOH"), kSetAsBool},                                  // 63
    {kUInt16, Variable("DIMTOL"), kSetAsBool},                                  // 64
    {kDouble, Variable("DIMTP"), kSet},                                         // 65
    {kString, Constant(), kIgnore},                                             // 66
    {kTextStyleName, Variable("DIMTXSTY"), kSet},                               // 67
    {kDouble, Variable("DIMTSZ"), kSet},                                        // 68
    {kDouble, Variable("DIMTVP"), kSet},                                        // 69
    {kDouble, Variable("DIMTXT"), kSet},                                        // 70
    {kUInt16, Variable("DIMZIN"), kSet},                                        // 71
    {kUInt16, Setting("HOSTSET072"), kIgnore},                                  // 72
    {kUInt16, Constant(0), kIgnore},                                            // 73
    {kString, Variable("VAR074"), kIgnore},                                     // 74
    {kString, Variable("VAR075"), kIgnore},                                     // 75
    {kUInt16, Variable("VAR076"), kIgnore},                                     // 76
    {kUInt16, Constant(1), kIgnore},                                            // 77
    {kDouble, Variable("VAR078"), kIgnore},                                     // 78
    {kPoint3d, Variable("EXTMIN"), kSet},                                       // 79
    {kPoint3d, Variable("EXTMAX"), kSet},                                       // 80
    {kUInt16, Constant(0), kIgnore},                                            // 81
    {kDouble, Variable("VAR082"), kSet},                                        // 82
    {kBool, Variable("VAR083"), kSetAsBool},                                    // 83
    {kDouble, Variable("VAR084"), kIgnore},                                     // 84
    {kBool, Variable("VAR085"), kIgnore},                                       // 85
    {kPoint2d, Variable("VAR086"), kIgnore},                                    // 86
    {kUInt16, Variable("VAR087"), kIgnore},                                     // 87
    {kAngle, Variable("VAR088"), kSet},                                         // 88
    {kUInt16, Variable("VAR089"), kSet},                                        // 89
    {kString, Variable("VAR090"), kSet},                                        // 90
    {kUInt32, Constant(0), kIgnore},                                            // 91
    {kDouble, Variable("VAR092"), kSet},                                        // 92
    {kDouble, Variable("VAR093"), kSet},                                        // 93
    {kDouble, Constant(45.0), kIgnore},                                         // 94
    {kPoint3d, Variable("INSBASE"), kSet},                                      // 95
    {kString, Variable("VAR096"), kSet},                                        // 96
    {kDouble, Variable("VAR097"), kIgnore},                                     // 97
    {kUInt16, Constant(0), kIgnore},                                            // 98
    {kPoint3d, Variable("VAR099"), kIgnore},                                    // 99
    {kUInt16, Variable("VAR100"), kSetAsBool},                                  // 100
    {kPoint2d, Variable("LIMMAX"), kSet},                                       // 101
    {kPoint2d, Variable("LIMMIN"), kSet},                                       // 102
    {kString, Variable("VAR103"), kSet},                                        // 103
    {kDouble, Variable("VAR104"), kSet},                                        // 104
    {kUInt16, Variable("LUNITS"), kSet},                                        // 105
    {kUInt16, Variable("LUPREC"), kSet},                                        // 106
    {kUInt16, Constant(16), kIgnore},                                           // 107
    {kString, Variable("VAR108"), kSet},                                        // 108
    {kUInt16, Variable("VAR109"), kSetAsBool},                                  // 109
    {kUInt16, Variable("VAR110"), kSetAsBool},                                  // 110
    {kUInt16, Setting("HOSTSET111"), kIgnore},                                  // 111
    {kString, Constant(), kIgnore},                                             // 112
    {kUInt16, Variable("VAR113"), kSet},                                        // 113
    {kDouble, Variable("VAR114"), kSet},                                        // 114
    {kDouble, Variable("VAR115"), kSet},                                        // 115
    {kPoint3d, Variable("PEXTMAX"), kSet},                                      // 116
    {kPoint3d, Variable("PEXTMIN"), kSet},                                      // 117
    {kUInt16, Variable("VAR118"), kSetAsBool},                                  // 118
    {kPoint2d, Variable("PLIMMAX"), kSet},                                      // 119
    {kPoint2d, Variable("PLIMMIN"), kSet},                                      // 120
    {kUInt16, Variable("VAR121"), kSetAsBool},                                  // 121
    {kDouble, Variable("VAR122"), kSet},                                        // 122
    {kString, Variable("VAR123"), kIgnore},                                     // 123
    {kPoint3d, Constant(0, 0, 0), kIgnore},                                     // 124
    {kPoint3d, Constant(1, 0, 0), kIgnore},                                     // 125
    {kPoint3d, Constant(0, 1, 0), kIgnore},                                     // 126
    {kUInt16, Variable("VAR127"), kSetAsBool},                                  // 127
    {kRecordName, Variable("VAR128"), kIgnore},                                 // 128
    {kPoint3d, Variable("VAR129"), kIgnore},                                    // 129
    {kPoint3d, Variable("VAR130"), kIgnore},                                    // 130
    {kPoint3d, Variable("VAR131"), kIgnore},                                    // 131
    {kUInt16, Variable("VAR132"), kSetAsBool},                                  // 132
    {kUInt16, Variable("VAR133"), kSetAsBool},                                  // 133
    {kString, Setting("HOSTSET134"), kIgnore},                                  // 134
    {kString, Setting("HOSTSET135"), kIgnore},                                  // 135
    {kUInt16, Variable("VAR136"), kSet},                                        // 136
    {kUInt16, Variable("VAR137"), kSet},                                        // 137
    {kDouble, Variable("VAR138"), kSet},                                        // 138
    {kUInt16, Variable("VAR139"), kSetAsBool},                                  // 139
    {kDouble, Variable("VAR140"), kIgnore},                                     // 140
    {kPoint2d, Variable("VAR141"), kIgnore},                                    // 141
    {kUInt16, Variable("VAR142"), kIgnore},                                     // 142
    {kUInt16, Variable("VAR143"), kIgnore},                                     // 143
    {kUInt16, Variable("VAR144"), kIgnore},                                     // 144
    {kPoint2d, Variable("VAR145"), kIgnore},                                    // 145
    {kUInt16, Variable("VAR146"), kSetAsBool},                                  // 146
    {kUInt16, Variable("VAR147"), kSet},                                        // 147
    {kUInt16, Variable("VAR148"), kSet},                                        // 148
    {kUInt16, Variable("VAR149"), kSet},                                        // 149
    {kUInt16, Variable("VAR150"), kSet},                                        // 150
    {kUInt16, Variable("VAR151"), kSet},                                        // 151
    {kUInt16, Variable("VAR152"), kSet},                                        // 152
    {kUInt16, Variable("VAR153"), kSet},                                        // 153
    {kString, Constant(), kIgnore},                                             // 154
    {kPoint3d, Variable("VAR155"), kIgnore},                                    // 155
    {kDate, Computed(CreationDate), kIgnore},                                   // 156
    {kDate, Variable("TDINDWG"), kSet, With<OdDbDate, odDbSetTDINDWG>},         // 157
    {kDate, Computed(UpdateDate), kIgnore},                                     // 158
    {kDate, Variable("TDUSRTIMER"), kSet, With<OdDbDate, odDbSetTDUSRTIMER>},   // 159
    {kDouble, Variable("TEXTSIZE"), kSet},                                      // 160
    {kTextStyleName, Variable("TEXTSTYLE"), kSet},                              // 161
    {kDouble, Variable("VAR162"), kSet},                                        // 162
    {kUInt16, Variable("VAR163"), kSetAsBool},                                  // 163
    {kDouble, Variable("VAR164"), kSet},                                        // 164
    {kUInt16, Setting("HOSTSET165"), kIgnore},                                  // 165
    {kUInt32, Constant(0), kIgnore},                                            // 166
    {kUInt16, Variable("VAR167"), kIgnore},                                     // 167
    {kUInt16, Variable("VAR168"), kIgnore},                                     // 168
    {kUcsName, Variable("UCSNAME"), kSet},                                      // 169
    {kPoint3d, Variable("UCSORG"), kSet, With<OdGePoint3d, odDbSetUCSORG>},     // 170
    {kVector3d, Variable("UCSXDIR"), kSet, With<OdGeVector3d, odDbSetUCSXDIR>}, // 171
    {kVector3d, Variable("UCSYDIR"), kSet, With<OdGeVector3d, odDbSetUCSYDIR>}, // 172
    {kUInt16, Variable("VAR173"), kSet},                                        // 173
    {kUInt16, Variable("VAR174"), kSet},                                        // 174
    {kUInt16, Variable("VAR175"), kSet},                                        // 175
    {kUInt16, Variable("VAR176"), kSet},                                        // 176
    {kUInt16, Variable("VAR177"), kSet},                                        // 177
    {kUInt16, Variable("VAR178"), kSet},                                        // 178
    {kDouble, Variable("VAR179"), kSet},                                        // 179
    {kDouble, Variable("VAR180"), kSet},                                        // 180
    {kDouble, Variable("VAR181"), kSet},                                        // 181
    {kDouble, Variable("VAR182"), kSet},                                        // 182
    {kDouble, Variable("VAR183"), kSet},                                        // 183
    {kString, Variable("VAR184"), kSet},                                        // 184
    {kString, Variable("VAR185"), kSet},                                        // 185
    {kString, Variable("VAR186"), kSet},                                        // 186
    {kString, Variable("VAR187"), kSet},                                        // 187
    {kString, Variable("VAR188"), kSet},                                        // 188
    {kUInt16, Variable("VAR189"), kSetAsBool},                                  // 189
    {kPoint2d, Computed(PlanOfVar190), kIgnore},                                // 190
    {kPoint3d, Variable("VAR191"), kIgnore},                                    // 191
    {kUInt16, Variable("VAR192"), kIgnore},                                     // 192
    {kDouble, Variable("VAR193"), kIgnore},                                     // 193
    {kDouble, Variable("VAR194"), kIgnore},                                     // 194
    {kUInt16, Variable("VAR195"), kSetAsBool},                                  // 195
    {kUInt16, Variable("VAR196"), kIgnore},                                     // 196
    {kUInt16, Variable("VAR197"), kSetAsBool},                                  // 197
    {kUInt16, Setting("HOSTSET198"), kIgnore},                                  // 198
    {kUcsName, Constant(), kIgnore},                                            // 199
    {kBool, Setting("HOSTSET200"), kIgnore},                                    // 200
    {kUInt16, Variable("DIMLUNIT"), kSetUnlessZero},                            // 201
    {kString, Constant(), kIgnore},                                             // 202
    {kString, Constant(), kIgnore},                                             // 203
    {kDouble, Variable("VAR204"), kIgnore},                                     // 204
    {kDouble, Constant(1.0), kIgnore},                                          // 205
    {kPoint3d, Constant(0, 0, 0), kIgnore},                                     // 206
    {kPoint3d, Constant(0, 0, 0), kIgnore},                                     // 207
    {kHandleSeed, Constant(), kIgnore}, // 208, filled in when the file is complete

    {kStamp, Constant(2450501.5281), kIgnore}, // 209
    {kUInt16, Constant(1), kIgnore},           // 210
    {kUInt16, Constant(1), kIgnore},           // 211
    {kUInt32, Constant(0), kIgnore},           // 212
    {kUInt16, Constant(0), kIgnore},           // 213
    {kUInt16, Constant(0), kIgnore},           // 214
    {kUInt16, Constant(0), kIgnore},           // 215

    {kStamp, Constant(2451465.5378), kIgnore},                              // 216
    {kDouble, Variable("VAR217"), kSet},                                    // 217
    {kDouble, Variable("VAR218"), kSet},                                    // 218
    {kUInt16, Setting("HOSTSET219"), kIgnore},                              // 219
    {kUInt16, Constant(0), kIgnore},                                        // 220
    {kDouble, Variable("VAR221"), kSet},                                    // 221
    {kUInt16, Variable("VAR222"), kSet},                                    // 222
    {kMLineStyleName, Variable("CMLSTYLE"), kSet},                          // 223
    {kUInt16, Constant(0), kIgnore},                                        // 224
    {kUInt16, Constant(0), kIgnore},                                        // 225
    {kUInt16, Setting("HOSTSET226"), kIgnore},                              // 226
    {kUInt16, Variable("DIMADEC"), kSet},                                   // 227
    {kUInt16, Variable("DIMALTTD"), kSet},                                  // 228
    {kUInt16, Variable("DIMALTTZ"), kSet},                                  // 229
    {kUInt16, Variable("DIMALTU"), kSet},                                   // 230
    {kUInt16, Variable("DIMALTZ"), kSet},                                   // 231
    {kUInt16, Variable("DIMAUNIT"), kSet},                                  // 232
    {kUInt16, Variable("DIMDEC"), kSet},                                    // 233
    {kInt16, Variable("DIMFIT"), kSet},                                     // 234
    {kUInt16, Variable("DIMJUST"), kSet},                                   // 235
    {kUInt16, Variable("DIMSD1"), kSetAsBool},                              // 236
    {kUInt16, Variable("DIMSD2"), kSetAsBool},                              // 237
    {kUInt16, Variable("DIMTDEC"), kSet},                                   // 238
    {kUInt16, Variable("DIMTOLJ"), kSet},                                   // 239
    {kUInt16, Variable("DIMTZIN"), kSet},                                   // 240
    {kInt16, Variable("DIMUNIT"), kSet},                                    // 241
    {kUInt16, Variable("DIMUPT"), kSetAsBool},                              // 242
    {kUInt16, Variable("VAR243"), kSetAsBool},                              // 243
    {kDouble, Variable("VAR244"), kSet},                                    // 244
    {kUInt16, Constant(0), kIgnore},                                        // 245
    {kUInt16, Variable("VAR246"), kSet},                                    // 246
    {kDouble, Variable("VAR247"), kIgnore},                                 // 247
    {kInt16, Variable("MEASUREMENT"), kSet},                                // 248
    {kUInt16, Variable("VAR249"), kSetAsBool},                              // 249
    {kUInt16, Setting("HOSTSET250"), kIgnore},                              // 250
    {kPoint3d, Variable("PINSBASE"), kSet},                                 // 251
    {kBool, Variable("VAR252"), kSetAsBool},                                // 252
    {kUInt16, Variable("VAR253"), kSet},                                    // 253
    {kUInt16, Variable("VAR254"), kSet},                                    // 254
    {kUInt16, Constant(0), kIgnore},                                        // 255
    {kDouble, Variable("VAR194"), kIgnore},                                 // 256
    {kUInt16, Variable("VAR257"), kSet},                                    // 257
    {kUInt16, Constant(5), kIgnore},                                        // 258
    {kPoint3d, Constant(0, 0, 0), kIgnore},                                 // 259
    {kUInt16, Variable("VAR260"), kSet},                                    // 260
    {kUInt16, Constant(5), kIgnore},                                        // 261
    {kInt16, Variable("VAR262"), kSet},                                     // 262
    {kInt16, Variable("VAR263"), kSet},                                     // 263
    {kUInt16, Variable("DIMATFIT"), kSet},                                  // 264
    {kUInt16, Variable("DIMAZIN"), kSet},                                   // 265
    {kUInt16, Variable("DIMDSEP"), kSet},                                   // 266
    {kUInt16, Variable("DIMFRAC"), kSet},                                   // 267
    {kInt16, Variable("DIMLWD"), kSet},                                     // 268
    {kInt16, Variable("DIMLWE"), kSet},                                     // 269
    {kUInt16, Variable("DIMTMOVE"), kSet},                                  // 270
    {kInt16, Variable("VAR271"), kSet},                                     // 271
    {kInt16, Variable("VAR272"), kSet},                                     // 272
    {kInt16, Variable("VAR273"), kSet},                                     // 273
    {kUInt16, Variable("VAR274"), kSetAsBool},                              // 274
    {kUInt16, Variable("PSTYLEMODE"), kSet, TurnPlotStylesOn},              // 275
    {kUInt16, Variable("VAR276"), kSet},                                    // 276
    {kUInt16, Variable("VAR277"), kSet},                                    // 277
    {kBool, Variable("VAR278"), kSetAsBool},                                // 278
    {kBool, Variable("VAR279"), kSetAsBool},                                // 279
    {kDouble, Variable("DIMALTRND"), kSet},                                 // 280
    {kDouble, Variable("VAR281"), kSet},                                    // 281
    {kDate, Variable("TDUCREATE"), kSet, With<OdDbDate, odDbSetTDUCREATE>}, // 282
    {kDate, Variable("TDUUPDATE"), kSet, With<OdDbDate, odDbSetTDUUPDATE>}, // 283
    {kBlockName, Variable("DIMLDRBLK"), kSet},                              // 284
    {kString, Variable("VAR285"), kSet},                                    // 285
    {kString, Variable("VAR286"), kSet},                                    // 286
    {kUcsName, Variable("VAR287"), kSet},                                   // 287
    {kUcsName, Variable("VAR288"), kSet},                                   // 288
    {kString, Variable("VAR289"), kSet},                                    // 289
    {kString, Variable("VAR290"), kSet},                                    // 290
    {kPoint3d, Variable("VAR291"), kSet},                                   // 291
    {kPoint3d, Variable("VAR292"), kSet},                                   // 292
    {kPoint3d, Variable("VAR293"), kSet},                                   // 293
    {kPoint3d, Variable("VAR294"), kSet},                                   // 294
    {kPoint3d, Variable("VAR295"), kSet},                                   // 295
    {kPoint3d, Variable("VAR296"), kSet},                                   // 296
    {kPoint3d, Variable("VAR297"), kSet},                                   // 297
    {kPoint3d, Variable("VAR298"), kSet},                                   // 298
    {kPoint3d, Variable("VAR299"), kSet},                                   // 299
    {kPoint3d, Variable("VAR300"), kSet},                                   // 300
    {kPoint3d, Variable("VAR301"), kSet},                                   // 301
    {kPoint3d, Variable("VAR302"), kSet},                                   // 302

    {kStamp, Constant(2453928.3456), kIgnore}, // 303
    {kUInt16, Variable("VAR304"), kIgnore},    // 304

    {kStamp, Constant(2456892.5896), kIgnore}, // 305
    {kUInt16, Variable("VAR306"), kSet},       // 306
    {kUInt16, Variable("VAR307"), kSet},       // 307
    {kUInt16, Variable("VAR308"), kSet},       // 308
    {kUInt16, Variable("VAR309"), kSet},       // 309
    {kUInt16, Variable("VAR310"), kSetAsBool}, // 310
    {kUInt16, Variable("VAR311"), kSet},       // 311
    {kUInt16, Variable("VAR312"), kSet},       // 312
    {kUInt16, Variable("VAR313"), kSet},       // 313
    {kUInt16, Variable("VAR314"), kSet},       // 314
    {kUInt16, Variable("VAR315"), kSet},       // 315
    {kUInt16, Variable("VAR316"), kSetAsBool}, // 316
    {kInt16, Variable("VAR317"), kSet},        // 317
    {kUInt32, Constant(0), kIgnore},           // 318
};
static_assert(std::size(kFields) == 318);

} // namespace

std::span<const Field> All()
{
    return kFields;
}

} // namespace VariableFields
