/*
 * Builds, in memory, the text of an FBX 7.4 file for a two-joint skinned panel and returns it as
 * one string. The text is written in order: header, global axis settings, the Objects block, then
 * the Connections block that wires the objects together by numeric id. The Objects block holds the
 * node attributes, joint and mesh models, geometry, material, skin deformer and its two clusters.
 * Only the joint class varies between calls; every id, coordinate and matrix is fixed.
 */
#pragma once
// A small rigged model written by the tests themselves as text FBX 7.4: two
// joints, "bone1" at the origin and its child "bone2" 20 cm above it, and a
// flat panel 5 cm behind them (x -10..10, y 0..20, facing +Z) whose lower
// edge is bound to bone1 and whose upper edge to bone2. The joints' model
// class is given: "LimbNode" makes them skeleton joints, "Null" plain nodes.
#include <string>

namespace mirvo::test {

// jointClass is written verbatim as the class of both node attributes and both bone models, so a
// caller can test how an importer treats joints that are not skeleton nodes.
inline std::string twoBoneSkinnedFbx(const std::string &jointClass = "LimbNode")
{
    // Any class other than "Null" gets the "Skeleton" type flag: "LimbNode" gives "Skeleton", and
    // "Null" gives "Null".
    const std::string attributeFlags = jointClass == "Null" ? "Null" : "Skeleton";
    std::string t;
    // Every call appends a newline, so the returned text ends with one after the closing brace of
    // Connections.
    auto w = [&t](const std::string &line) { t += line + "\n"; };
    w("; FBX 7.4.0 project file");
    w("FBXHeaderExtension:  {");
    w("\tFBXHeaderVersion: 1003");
    w("\tFBXVersion: 7400");
    w("}");
    w("GlobalSettings:  {");
    w("\tVersion: 1000");
    w("\tProperties70:  {");
    // FBX axis indices are 0 = X, 1 = Y, 2 = Z. This scene is Y up, Z to the front and X as the
    // coordinate axis, all with positive sign, so no axis conversion is needed.
    w("\t\tP: \"UpAxis\", \"int\", \"Integer\", \"\",1");
    w("\t\tP: \"UpAxisSign\", \"int\", \"Integer\", \"\",1");
    w("\t\tP: \"FrontAxis\", \"int\", \"Integer\", \"\",2");
    w("\t\tP: \"FrontAxisSign\", \"int\", \"Integer\", \"\",1");
    w("\t\tP: \"CoordAxis\", \"int\", \"Integer\", \"\",0");
    w("\t\tP: \"CoordAxisSign\", \"int\", \"Integer\", \"\",1");
    // A scale factor of 1 keeps one file unit as one centimetre, which is what makes the 20 and 5
    // below read as centimetres.
    w("\t\tP: \"UnitScaleFactor\", \"double\", \"Number\", \"\",1");
    w("\t}");
    w("}");
    w("Objects:  {");
    for (const char *name : {"bone1", "bone2"}) {
        // Attribute ids 201 and 202 pair with models 101 and 102 through the connections 201→101
        // and 202→102.
        const std::string id = std::string(name) == "bone1" ? "201" : "202";
        w("\tNodeAttribute: " + id + ", \"NodeAttribute::" + name + "\", \"" + jointClass + "\" {");
        w("\t\tTypeFlags: \"" + attributeFlags + "\"");
        w("\t}");
    }
    w("\tModel: 101, \"Model::bone1\", \"" + jointClass + "\" {");
    w("\t\tVersion: 232");
    w("\t\tProperties70:  {");
    w("\t\t\tP: \"Lcl Translation\", \"Lcl Translation\", \"\", \"A\",0,0,0");
    w("\t\t}");
    w("\t}");
    w("\tModel: 102, \"Model::bone2\", \"" + jointClass + "\" {");
    w("\t\tVersion: 232");
    w("\t\tProperties70:  {");
    // This translation is local to bone2's parent bone1 (connection 102→101), so bone2 sits 20
    // units up the Y axis.
    w("\t\t\tP: \"Lcl Translation\", \"Lcl Translation\", \"\", \"A\",0,20,0");
    w("\t\t}");
    w("\t}");
    w("\tModel: 103, \"Model::panel\", \"Mesh\" {");
    w("\t\tVersion: 232");
    w("\t\tProperties70:  {");
    w("\t\t\tP: \"Lcl Translation\", \"Lcl Translation\", \"\", \"A\",0,0,0");
    w("\t\t}");
    w("\t}");
    w("\tGeometry: 301, \"Geometry::panel\", \"Mesh\" {");
    w("\t\tVertices: *12 {");
    // Four corners of three coordinates each make the 12 values declared by *12. All corners lie
    // at z = -5.
    w("\t\t\ta: -10,0,-5,10,0,-5,10,20,-5,-10,20,-5");
    w("\t\t}");
    w("\t\tPolygonVertexIndex: *4 {");
    // FBX ends a polygon by storing -(index + 1), so -4 stands for vertex 3, and the list is one
    // quad 0-1-2-3.
    w("\t\t\ta: 0,1,2,-4");
    w("\t\t}");
    w("\t\tGeometryVersion: 124");
    w("\t\tLayerElementNormal: 0 {");
    w("\t\t\tVersion: 101");
    // One normal per polygon vertex: four +Z normals, which also make 12 values.
    w("\t\t\tMappingInformationType: \"ByPolygonVertex\"");
    w("\t\t\tReferenceInformationType: \"Direct\"");
    w("\t\t\tNormals: *12 {");
    w("\t\t\t\ta: 0,0,1,0,0,1,0,0,1,0,0,1");
    w("\t\t\t}");
    w("\t\t}");
    w("\t\tLayerElementMaterial: 0 {");
    w("\t\t\tVersion: 101");
    // AllSame with index 0 gives the whole mesh the first material connected to its model, slate
    // (401).
    w("\t\t\tMappingInformationType: \"AllSame\"");
    w("\t\t\tReferenceInformationType: \"IndexToDirect\"");
    w("\t\t\tMaterials: *1 {");
    w("\t\t\t\ta: 0");
    w("\t\t\t}");
    w("\t\t}");
    w("\t\tLayer: 0 {");
    w("\t\t\tVersion: 100");
    // Layer 0 names both layer elements by type with TypedIndex 0; these entries point the layer
    // at the normal and material elements written above.
    for (const char *element : {"LayerElementNormal", "LayerElementMaterial"}) {
        w("\t\t\tLayerElement:  {");
        w(std::string("\t\t\t\tType: \"") + element + "\"");
        w("\t\t\t\tTypedIndex: 0");
        w("\t\t\t}");
    }
    w("\t\t}");
    w("\t}");
    w("\tMaterial: 401, \"Material::slate\", \"\" {");
    w("\t\tVersion: 102");
    w("\t\tShadingModel: \"phong\"");
    w("\t\tProperties70:  {");
    w("\t\t\tP: \"DiffuseColor\", \"Color\", \"\", \"A\",0.2,0.4,0.8");
    w("\t\t\tP: \"AmbientColor\", \"Color\", \"\", \"A\",0.1,0.1,0.2");
    w("\t\t}");
    w("\t}");
    w("\tDeformer: 501, \"Deformer::panel_Skin\", \"Skin\" {");
    w("\t\tVersion: 101");
    w("\t\tSkinningType: \"Linear\"");
    w("\t}");
    // Lower edge to bone1, upper edge to bone2; matrices column after column.
    const struct
    {
        // indexes lists the two vertices the cluster moves. link is the bone's bind-pose matrix,
        // stored column after column, so the translation is in values 13–15: bone2's 0,20,0.
        const char *id, *name, *indexes, *link;
    } clusters[] = {{"502", "bone1", "0,1", "1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1"},
                    {"503", "bone2", "2,3", "1,0,0,0,0,1,0,0,0,0,1,0,0,20,0,1"}};
    // Each cluster gives weight 1 to both of its vertices, so every vertex follows exactly one
    // bone. Transform is the identity because the mesh sits at the origin.
    for (const auto &c : clusters) {
        w(std::string("\tDeformer: ") + c.id + ", \"SubDeformer::panel_" + c.name + "\", \"Cluster\" {");
        w("\t\tVersion: 100");
        w("\t\tIndexes: *2 {");
        w(std::string("\t\t\ta: ") + c.indexes);
        w("\t\t}");
        w("\t\tWeights: *2 {");
        w("\t\t\ta: 1,1");
        w("\t\t}");
        w("\t\tTransform: *16 {");
        w("\t\t\ta: 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1");
        w("\t\t}");
        w("\t\tTransformLink: *16 {");
        w(std::string("\t\t\ta: ") + c.link);
        w("\t\t}");
        w("\t}");
    }
    w("}");
    w("Connections:  {");
    // Each "OO" pair is child, then parent, and 0 is the scene root. bone1 and the panel hang
    // under the root, and bone2 under bone1. Each attribute goes to its model, geometry 301 and
    // material 401 to the panel, the skin to the geometry, and both clusters to the skin. The last
    // two links each bone model to its cluster.
    for (const char *c :
         {"\"OO\",101,0", "\"OO\",102,101", "\"OO\",103,0", "\"OO\",201,101", "\"OO\",202,102", "\"OO\",301,103",
          "\"OO\",401,103", "\"OO\",501,301", "\"OO\",502,501", "\"OO\",503,501", "\"OO\",101,502", "\"OO\",102,503"})
        w(std::string("\tC: ") + c);
    w("}");
    return t;
}

} // namespace mirvo::test
