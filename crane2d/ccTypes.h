/*
 * Plain value types for colours, vertices, texture coordinates and quads, with small inline
 * makers. They have no constructors or virtual methods, so arrays of them can be handed to GL as
 * vertex data, and reordering members changes the layout that strides and offsets rely on.
 */
#ifndef CRANE2D_CCTYPES_H
#define CRANE2D_CCTYPES_H

#include <GLES/gl.h>

namespace crane2d {

struct ccColor3B {
  GLubyte r, g, b;
};
inline ccColor3B ccc3(GLubyte r, GLubyte g, GLubyte b) { return {r, g, b}; }

struct ccColor4B {
  GLubyte r, g, b, a;
};
inline ccColor4B ccc4(GLubyte r, GLubyte g, GLubyte b, GLubyte a) { return {r, g, b, a}; }

struct ccColor4F {
  GLfloat r, g, b, a;
};
inline ccColor4F ccc4FFromccc3B(ccColor3B c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f}; }
// Dividing by 255 maps the byte range onto 0..1, so 51 becomes 0.2 and 255 becomes exactly 1.
inline ccColor4F ccc4FFromccc4B(ccColor4B c) {
  return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}

extern const ccColor3B ccWHITE;
extern const ccColor3B ccYELLOW;
extern const ccColor3B ccBLUE;
extern const ccColor3B ccGREEN;
extern const ccColor3B ccRED;
extern const ccColor3B ccMAGENTA;
extern const ccColor3B ccBLACK;
extern const ccColor3B ccORANGE;
extern const ccColor3B ccGRAY;

struct ccVertex2F {
  GLfloat x, y;
};
inline ccVertex2F vertex2(float x, float y) { return {x, y}; }

struct ccVertex3F {
  GLfloat x, y, z;
};
inline ccVertex3F vertex3(float x, float y, float z) { return {x, y, z}; }

struct ccTex2F {
  GLfloat u, v;
};
inline ccTex2F tex2(float u, float v) { return {u, v}; }

struct ccPointSprite {
  ccVertex2F pos;
  ccColor4B color;
  GLfloat size;
};

// The top corners come first here, unlike ccQuad3, so corners must be copied by name and not by
// index.
struct ccQuad2 {
  ccVertex2F tl, tr, bl, br;
};

// Grid quads: bottom-left, bottom-right, top-left, top-right.
struct ccQuad3 {
  ccVertex3F bl, br, tl, tr;
};

struct ccGridSize {
  int x, y;
};
inline ccGridSize ccg(int x, int y) { return {x, y}; }

struct ccV2F_C4B_T2F {
  ccVertex2F vertices;
  ccColor4B colors;
  ccTex2F texCoords;
};

// Float colours make this vertex 32 bytes, against 20 for ccV2F_C4B_T2F, so the two need different
// strides.
struct ccV2F_C4F_T2F {
  ccVertex2F vertices;
  ccColor4F colors;
  ccTex2F texCoords;
};

// One 24-byte vertex of a textured quad.
struct ccV3F_C4B_T2F {
  ccVertex3F vertices;
  ccColor4B colors;
  ccTex2F texCoords;
};

// Starts at the bottom left, while ccV3F_C4B_T2F_Quad starts at the top left; index lists built
// for one do not fit the other.
struct ccV2F_C4B_T2F_Quad {
  ccV2F_C4B_T2F bl, br, tl, tr;
};

// Vertex order: top-left, bottom-left, top-right, bottom-right.
struct ccV3F_C4B_T2F_Quad {
  ccV3F_C4B_T2F tl, bl, tr, br;
};

struct ccV2F_C4F_T2F_Quad {
  ccV2F_C4F_T2F bl, br, tl, tr;
};

struct ccBlendFunc {
  GLenum src;
  GLenum dst;
};

enum CCTextAlignment {
  CCTextAlignmentLeft,
  CCTextAlignmentCenter,
  CCTextAlignmentRight,
};

typedef double ccTime;

}  // namespace crane2d

#endif
